#pragma once

#include "core/automation/DockEntity.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace moorvane {

// How a switch ended, the one answer every entry point gets: the tray menu and the editor,
// the shortcuts, display rules and settings, the bus, the command line and a restore.
class SwitchOutcome {
public:
    enum class Kind {
        // The dock was written and is now the active dock.
        switched,
        // The dock showed the dock already, so nothing was written.
        alreadyActive,
        // There was no such dock, or no dock to go to; nothing was done.
        missing,
        // Another switch was still running; nothing was done, and asking again later may work.
        busy,
        // The dock could not be written, or the library could not record it.
        failed,
        // The dock was written and shows the layout, but the library could not save the
        // record of it: not a failure (the change was made), not a success (the saved library
        // still names the dock from before).
        unrecorded,
    };

    // Said when a failure has no reason of its own.
    static inline const QString defaultFailureMessage =
        QStringLiteral("Moorvane could not apply this dock.");
    // Said when the next dock is asked for and the library has none.
    static inline const QString noDockMessage = QStringLiteral("There is no dock to switch to.");
    // Why a dock whose layout cannot be read is not switched: the dock's own reason (its
    // readProblem), and that nothing was touched.
    static QString unreadableDockMessage(const QString &problem) {
        return problem + QStringLiteral(" Nothing was changed.");
    }

    static SwitchOutcome switched(const std::optional<DockEntity> &dock, const QString &notice = {},
                                  const QStringList &notKept = {});
    static SwitchOutcome alreadyActive(const std::optional<DockEntity> &dock);
    // reason: why, when it is not that no dock has the id.
    static SwitchOutcome missing(const QString &reason = {});
    static SwitchOutcome busy();
    // A failure with the reason, or the default one when there is none.
    static SwitchOutcome failed(const QString &reason, const std::optional<DockEntity> &dock = {});
    // The dock shows the layout now; saveFailure says why the library could not record it.
    // `shown` is the dock of the library the dock shows, none for a backup that is none.
    static SwitchOutcome unrecorded(const std::optional<DockEntity> &shown,
                                    const QString &backupName, const QString &saveFailure);
    // A failure before anything was touched, because nothing may be written now (the library
    // is held by another process, or must not be overwritten): the error bar says why, and no
    // alert is raised for it.
    static SwitchOutcome refused(const QString &reason, const std::optional<DockEntity> &dock = {});
    // An outcome as another process reported it, its sentence already said.
    static SwitchOutcome reported(Kind kind, const QString &message,
                                  const std::optional<DockEntity> &dock);

    Kind kind() const { return m_kind; }
    // Whether the dock is on the dock now, switched or already there.
    bool succeeded() const { return m_kind == Kind::switched || m_kind == Kind::alreadyActive; }
    // A failure made by refused(): nothing was tried.
    bool wasRefused() const { return m_refused; }
    // The dock the switch was for, when there was one.
    const std::optional<DockEntity> &dock() const { return m_dock; }
    // Why the switch did not take, as the store says it; for a switch that took, what the
    // check afterwards found (tiles that did not stay, or a dock that did not come back).
    const QString &reason() const { return m_reason; }
    // The titles of the tiles that did not stay.
    const QStringList &notKept() const { return m_notKept; }
    // The sentence an automation or the command line says: for a failure, the failure with
    // its reason; for a missing dock, that it is missing; for a switch that took, reason().
    const QString &message() const { return m_message; }
    // For a restore: the name of the backup put back, as the list shows it.
    const QString &backup() const { return m_backup; }
    SwitchOutcome withBackup(const QString &name) const;

    bool operator==(const SwitchOutcome &) const = default;

private:
    static QString said(Kind kind, const QString &reason);
    SwitchOutcome(Kind kind, const QString &reason, const std::optional<DockEntity> &dock,
                  const QStringList &notKept);

    Kind m_kind;
    QString m_reason;
    QString m_message;
    std::optional<DockEntity> m_dock;
    QStringList m_notKept;
    QString m_backup;
    bool m_refused = false;
};

} // namespace moorvane
