#pragma once

#include <QString>
#include <QUuid>
#include <optional>

namespace moorvane {

// What a switch is asked to do, and who asked: the one switch serves every entry point, and
// what it writes, and who is told of its end, follow from these.
struct SwitchRequest {
    enum class What {
        // The dock `dockID`, as stored.
        dock,
        // The dock after the active one, wrapping round; the first one when none is active.
        nextDock,
        // The dock the editor shows, with its edits saved first.
        selectedDock,
        // A Focus turned on with `dockID`: remembers the dock to return to, then switches.
        focusOn,
        // A Focus ended: returns to the remembered dock, once.
        focusOff,
        // Puts the backup `backupName` of the dock back.
        backup,
    };

    enum class Source {
        // A person chose it in Moorvane's tray menu or window and waits for it.
        window,
        // A global shortcut, a display rule, or a rule saved in the settings.
        shortcut,
        displayRule,
        settings,
        // An automation on the bus, or the command line in a process of its own.
        automation,
        commandLine,
    };

    What what = What::dock;
    Source source = Source::window;
    std::optional<QUuid> dockID{};
    QString backupName{};

    static SwitchRequest toDock(const QUuid &id, Source source) {
        return {What::dock, source, id, {}};
    }
    static SwitchRequest toNextDock(Source source) { return {What::nextDock, source, {}, {}}; }
    static SwitchRequest toSelectedDock() { return {What::selectedDock, Source::window, {}, {}}; }
    static SwitchRequest focus(const std::optional<QUuid> &id, Source source) {
        return {id ? What::focusOn : What::focusOff, source, id, {}};
    }
    static SwitchRequest restore(const QString &backupName, Source source) {
        return {What::backup, source, {}, backupName};
    }

    // A person who chose a dock in Moorvane's own menu or window sees its state there and
    // gets no notice; a dock switched from elsewhere is announced.
    bool announcesDock() const {
        return source != Source::window && source != Source::commandLine && what != What::backup;
    }
    // Only a switch asked for in the window writes a dock the Dock shows already: the person
    // asked for exactly that.
    bool writesWhenOnDock() const { return source == Source::window; }

    bool operator==(const SwitchRequest &) const = default;
};

} // namespace moorvane
