#pragma once

#include <QString>
#include <QStringList>

namespace moorvane {

// The sentences the store shows the user, in one place so that every window says the same.
struct StoreMessages {
    // A name or file name as the sentences quote it.
    static QString quoted(const QString &text) {
        return QStringLiteral("\u201C%1\u201D").arg(text);
    }

    // The web address offered as an example wherever the user types one.
    static inline const QString exampleWebAddress = QStringLiteral("https://example.com");

    static QString alreadyInDock(const QString &name) {
        return QStringLiteral("\u201C%1\u201D is already in this dock.").arg(name);
    }
    static QString enterWebAddress() {
        return QStringLiteral("Enter a full web address, for example ") + exampleWebAddress +
               QLatin1Char('.');
    }
    static inline const QString missingDock =
        QStringLiteral("Moorvane cannot find this dock. It may have been deleted.");
    static QString backupFailed(const QString &folder) {
        return QStringLiteral("Moorvane could not back up the Dock in %1, so it left the Dock "
                              "as it is.")
            .arg(folder);
    }
    // A switch refused before anything was touched: what it changes could not be recorded.
    static QString noRoomToRecord(const QString &folder, const QString &reason) {
        return QStringLiteral("Moorvane's folder %1 cannot take your docks and a backup of the "
                              "Dock now (%2). Nothing was changed.")
            .arg(quoted(folder), reason);
    }
    // A switch that changed the dock, whose record the library could not save: `shown` says
    // what the Dock shows now, `saveFailure` why the save failed.
    static QString unrecorded(const QString &shown, const QString &saveFailure) {
        return QStringLiteral("The Dock now shows %1, but %2 Until your docks can be saved, "
                              "Moorvane will not remember this switch.")
            .arg(shown, saveFailure);
    }
    static QString duplicateIds(const QStringList &names) {
        QStringList quoted;
        for (const QString &name : names) {
            quoted.append(StoreMessages::quoted(name));
        }
        return QStringLiteral("Some of your docks shared an id with another dock; %1 now %2 an "
                              "id of %3 own.")
            .arg(quoted.join(QStringLiteral(", ")),
                 names.size() == 1 ? QStringLiteral("has") : QStringLiteral("have"),
                 names.size() == 1 ? QStringLiteral("its") : QStringLiteral("their"));
    }
    static inline const QString keepOneDock = QStringLiteral("Keep at least one dock.");
    static inline const QString saveFailurePrefix =
        QStringLiteral("Moorvane could not save your docks. ");
    // The one sentence for a save of the library that the system refused, with the file and
    // the system's reason.
    static QString saveFailed(const QString &path, const QString &reason) {
        return saveFailurePrefix + QStringLiteral("%1 could not be written: %2.")
                                       .arg(quoted(path), reason.isEmpty()
                                                              ? QStringLiteral("no reason given")
                                                              : reason);
    }
    static inline const QString untitledDock = QStringLiteral("Untitled Dock");
    static inline const QString newDock = QStringLiteral("New Dock");
    // While a switch writes a dock, nothing else may change the library or start another.
    static inline const QString busy =
        QStringLiteral("Moorvane is still applying another dock. Try again in a moment.");
};

} // namespace moorvane
