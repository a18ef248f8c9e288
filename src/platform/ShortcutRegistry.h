#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace moorvane::platform {

// The system's registry of global keyboard shortcuts: it keeps the key combination the user
// recorded for each name (across launches), registers it with the system so that it works
// whichever application is in front, and lets the settings window's recorders bind to the
// same names. Moorvane only names the shortcuts and attaches what they do. Main thread only.
class ShortcutRegistry {
public:
    using Action = std::function<void()>;

    // What became of a combination the user recorded.
    enum class Outcome {
        recorded,
        // Another program, or another of Moorvane's shortcuts, already uses it.
        taken,
        // No shortcut can be made of it: a key without Ctrl, Alt or Super, a key the
        // keyboard does not have, more than one chord.
        unusable,
        // This session offers no global shortcuts at all.
        unavailable,
    };
    struct Recording {
        Outcome outcome = Outcome::recorded;
        // Why it was refused, in words for the user; empty when recorded.
        QString reason;

        bool isRecorded() const { return outcome == Outcome::recorded; }
    };

    virtual ~ShortcutRegistry() = default;

    // Makes the name known, with no default combination, so a recorder can bind to it at
    // once. Defining a name again changes nothing, and keeps any combination recorded for it.
    virtual void define(const QString &name) = 0;
    // The action runs on the main thread each time the combination recorded for the name is
    // released, in any application, whatever combination is recorded at that moment: one
    // recorded or changed after the action was attached counts too. A name without a
    // recorded combination never fires. A new action replaces the one before.
    virtual void setKeyUpAction(const QString &name, const Action &action) = 0;
    // What the desktop shows for the name where it lists the shortcuts it keeps for the
    // application; the name itself until described. Registries that list nothing ignore it.
    virtual void describe(const QString &name, const QString &description) = 0;
    // The name fires nothing from now on; its recorded combination stays.
    virtual void removeAction(const QString &name) = 0;
    // Forgets the combination recorded for the name, for good: the user must record one again.
    virtual void reset(const QString &name) = 0;

    // The combination recorded for the name, as QKeySequence::PortableText writes it
    // ("Ctrl+Alt+1"); empty when there is none.
    virtual QString keyCombination(const QString &name) const = 0;
    // Records one chord in QKeySequence::PortableText for the name, in place of the one
    // before, and registers it at once when the name has an action. A refused combination
    // changes nothing: the name keeps the one it had. An empty combination clears the name,
    // as reset() does.
    virtual Recording recordKeyCombination(const QString &name, const QString &combination) = 0;
    // Why the combination recorded for the name does not work although it is recorded: another
    // program took it before Moorvane could, say. In words for the user; empty while it works,
    // while none is recorded, and for registries that cannot tell.
    virtual QString keyCombinationProblem(const QString &name) const {
        Q_UNUSED(name)
        return {};
    }
    // Empty when global shortcuts work in this session; otherwise why they do not, in words
    // for the user. Without them recording is refused, but what is stored stays.
    virtual QString unavailableReason() const = 0;

    bool isAvailable() const { return unavailableReason().isEmpty(); }
};

} // namespace moorvane::platform
