#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace moorvane {

// The launcher files of one Plank dock: one key file per item in its launchers folder, each
// naming what it opens by a URI. Plank watches the folder and takes a file up the moment it
// appears, so every file is put in place whole under its final name.
class PlankLaunchers {
public:
    static constexpr const char *group = "PlankDockItemPreferences";
    static constexpr const char *launcherKey = "Launcher";
    static inline const QString suffix = QStringLiteral(".dockitem");

    struct Launcher {
        QString fileName;
        QString uri;

        bool operator==(const Launcher &) const = default;
    };

    explicit PlankLaunchers(const QString &folder);

    const QString &folder() const { return m_folder; }
    // The launchers in `order` (file names, as Plank keeps them), then any others in the
    // folder by name, as Plank shows them; a file that does not read as a launcher is left out.
    QList<Launcher> read(const QStringList &order) const;
    // Launchers for these URIs, one for each distinct URI (Plank shows one tile per URI), under
    // file names of their own.
    static QList<Launcher> named(const QStringList &uris);
    // Puts these launchers in place, each whole, and removes every other launcher of the
    // folder. The error is a sentence for the user.
    std::optional<QString> write(const QList<Launcher> &launchers) const;

    static QByteArray encode(const QString &uri);
    // The URI a launcher file names; none when it is no launcher.
    static std::optional<QString> decode(const QByteArray &bytes);

private:
    QString m_folder;
};

} // namespace moorvane
