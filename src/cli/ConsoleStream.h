#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <cstdio>

namespace moorvane {

// Text for standard output or standard error, written as UTF-8 when flushed. A command's
// output is a few lines; this keeps a one-shot command free of QTextStream's locale and codec
// set-up, which costs more than all the command's own work.
class ConsoleStream {
public:
    explicit ConsoleStream(std::FILE *file);
    ~ConsoleStream();
    ConsoleStream(const ConsoleStream &) = delete;
    ConsoleStream &operator=(const ConsoleStream &) = delete;

    ConsoleStream &operator<<(const QString &text);
    ConsoleStream &operator<<(QLatin1String text);
    ConsoleStream &operator<<(const QByteArray &utf8);
    ConsoleStream &operator<<(const char *utf8);
    ConsoleStream &operator<<(char character);

    void flush();

private:
    std::FILE *m_file;
    QByteArray m_pending;
};

} // namespace moorvane
