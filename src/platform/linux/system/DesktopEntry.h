#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

typedef struct _GKeyFile GKeyFile;

namespace moorvane {

// The main group ("Desktop Entry") of a desktop-entry file, read and written through GLib's
// key-file code, which the desktops themselves use: it knows the format's escapes, comments,
// localised keys and booleans, so an entry written here reads the same in any of them.
class DesktopEntry {
public:
    // An entry with no keys yet.
    DesktopEntry();
    // None when the bytes are not a key file or have no "Desktop Entry" group.
    static std::optional<DesktopEntry> fromData(const QByteArray &data);

    QByteArray toData() const;

    // The value unescaped; none when the key is missing or its value is not UTF-8.
    std::optional<QString> string(const QString &key) const;
    void setString(const QString &key, const QString &value);
    // whenAbsent also stands for a value that is not a boolean.
    bool boolean(const QString &key, bool whenAbsent) const;
    void setBoolean(const QString &key, bool value);

private:
    struct KeyFileRelease {
        void operator()(GKeyFile *file) const;
    };

    std::unique_ptr<GKeyFile, KeyFileRelease> m_file;
};

} // namespace moorvane
