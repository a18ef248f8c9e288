#pragma once

// A desktop's GNOME settings for a test: the real schemas of GNOME Shell and Dash to Dock
// compiled into a folder of its own, and a key-file store that `gsettings` run with the same
// environment reads as well, as another process (the Shell) would.

#define G_SETTINGS_ENABLE_BACKEND
#include "platform/linux/gnome/GnomeDockTarget.h"
#include "support/FileContents.h"
#include "support/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gio/gsettingsbackend.h>
#include <memory>

namespace moorvane::testing {

// Which schemas a desktop has installed.
enum class Schemas { shellAndDock, shellOnly, none, shellAndNewerDock };

// A desktop's settings: compiled schemas, and the key file GLib keeps them in when
// GSETTINGS_BACKEND=keyfile (where `gsettings` run with the same environment finds them).
class Desk {
public:
    static inline const QString installedSchemas = QStringLiteral("/usr/share/glib-2.0/schemas/");
    static inline const QString shellXml = QStringLiteral("org.gnome.shell.gschema.xml");
    static inline const QString dockXml =
        QStringLiteral("org.gnome.shell.extensions.dash-to-dock.gschema.xml");

    explicit Desk(Schemas schemas = Schemas::shellAndDock, const QByteArray &stored = {}) {
        QDir().mkpath(schemaFolder());
        if (schemas != Schemas::none) {
            QFile::copy(installedSchemas + shellXml, schemaFolder() + shellXml);
        }
        if (schemas == Schemas::shellAndDock) {
            QFile::copy(installedSchemas + dockXml, schemaFolder() + dockXml);
        }
        if (schemas == Schemas::shellAndNewerDock) {
            // A newer extension's schema: a key this Moorvane has never heard of.
            QByteArray xml = readFile(installedSchemas + dockXml);
            const qsizetype at = xml.indexOf("<key ");
            xml.insert(at, "<key type=\"b\" name=\"future-key\"><default>false</default></key>\n");
            writeFile(schemaFolder() + dockXml, xml);
        }
        // What the compiler says (nothing to do, for a desktop without schemas) is in its run.
        compiled = runProgram(QStringLiteral("glib-compile-schemas"),
                              {QStringLiteral("--strict"), schemaFolder()},
                              QProcessEnvironment::systemEnvironment())
                       .exitCode == 0;
        if (!stored.isEmpty()) {
            writeFile(keyfile(), stored);
        }
    }

    QString schemaFolder() const { return m_dir.path() + QStringLiteral("/schemas/"); }
    QString configFolder() const { return m_dir.path() + QStringLiteral("/config"); }
    QString keyfile() const {
        return configFolder() + QStringLiteral("/glib-2.0/settings/keyfile");
    }

    // The store as the Shell's own process reads it: `gsettings get`.
    QString get(const QString &schema, const QString &key) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("GSETTINGS_SCHEMA_DIR"), schemaFolder());
        environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder());
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("gsettings"), {QStringLiteral("get"), schema, key});
        if (!process.waitForFinished(30000) || process.exitCode() != 0) {
            return QStringLiteral("<gsettings failed: %1>")
                .arg(QString::fromUtf8(process.readAllStandardError()));
        }
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }
    QString favourites() const {
        return get(QString::fromUtf8(GnomeDockTarget::shellSchema),
                   QString::fromUtf8(GnomeDockTarget::favouritesKey));
    }
    QString dock(const char *key) const {
        return get(QString::fromUtf8(GnomeDockTarget::dashToDockSchema), QString::fromUtf8(key));
    }

    // A target over this desk's store, read afresh from its file.
    std::unique_ptr<GnomeDockTarget> target() const {
        gio::ObjectPtr<GSettingsBackend> backend(
            g_keyfile_settings_backend_new(keyfile().toUtf8().constData(), "/", nullptr));
        return std::make_unique<GnomeDockTarget>(
            GnomeSettingsSource::in(schemaFolder(), backend.get()));
    }

    bool compiled = false;

private:
    QTemporaryDir m_dir;
};

inline QByteArray favouritesLine(const QStringList &favourites) {
    QStringList quoted;
    for (const QString &favourite : favourites) {
        quoted.append(QLatin1Char('\'') + favourite + QLatin1Char('\''));
    }
    return "[org/gnome/shell]\nfavorite-apps=[" + quoted.join(QStringLiteral(", ")).toUtf8() +
           "]\n";
}

} // namespace moorvane::testing
