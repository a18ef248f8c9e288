#include "cli/ConsoleStream.h"

#include "cli/TerminalText.h"

namespace moorvane {

ConsoleStream::ConsoleStream(std::FILE *file)
    : m_file(file) {}

ConsoleStream::~ConsoleStream() {
    flush();
}

ConsoleStream &ConsoleStream::operator<<(const QString &text) {
    m_pending += text.toUtf8();
    return *this;
}

ConsoleStream &ConsoleStream::operator<<(QLatin1String text) {
    return *this << QString(text);
}

ConsoleStream &ConsoleStream::operator<<(const QByteArray &utf8) {
    m_pending += utf8;
    return *this;
}

ConsoleStream &ConsoleStream::operator<<(const char *utf8) {
    m_pending += utf8;
    return *this;
}

ConsoleStream &ConsoleStream::operator<<(char character) {
    m_pending += character;
    return *this;
}

void ConsoleStream::flush() {
    if (!m_pending.isEmpty()) {
        // Whatever reached the stream unescaped, a file's name or a system's message, never
        // moves the cursor, sets the title or reorders the line.
        m_pending = TerminalText::lines(QString::fromUtf8(m_pending)).toUtf8();
        std::fwrite(m_pending.constData(), 1, static_cast<size_t>(m_pending.size()), m_file);
        std::fflush(m_file);
        m_pending.clear();
    }
}

} // namespace moorvane
