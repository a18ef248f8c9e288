/*
 * Gives global shortcuts over one X11KeyGrabber. A name with an action gets a Shortcut entry that
 * holds the action, its current grab, and a problem when grabbing failed; the recorded text itself
 * lives in ShortcutSettings. Attaching an action makes the grab, recording new text test-grabs it
 * through the server, and both refuse a key another name resolves to. The socket notifier and
 * readEventsLater both lead to readEvents: a press remembers its shortcut, and the release of that
 * key runs the action. Keyboard changes regrab moved keys; a lost connection forgets every grab.
 */
#include "platform/linux/desktop/X11ShortcutRegistry.h"

#include "platform/linux/desktop/ShortcutUsability.h"

#include <QKeySequence>
#include <QStringList>
#include <utility>

namespace moorvane {

namespace {

using Outcome = platform::ShortcutRegistry::Outcome;
using Recording = platform::ShortcutRegistry::Recording;

// Callers substitute $DISPLAY for an empty name, so empty here means no display was set at all.
QString noDisplayReason(const QString &displayName) {
    if (displayName.isEmpty()) {
        return QStringLiteral("Global shortcuts are not available: this session has no X display.");
    }
    return QStringLiteral("Global shortcuts are not available: Moorvane could not connect to "
                          "the X display \u201C%1\u201D.")
        .arg(displayName);
}

Recording unusable(const QString &reason) {
    return {Outcome::unusable, reason};
}

} // namespace

// Without a connection no notifier is made, and the reason set here makes recordKeyCombination and
// grabRecorded stop early. The notifier is also the lambda's context, so reads end with it.
X11ShortcutRegistry::X11ShortcutRegistry(platform::UserDefaults &defaults,
                                         const QByteArray &displayName)
    : m_settings(defaults)
    , m_grabber(displayName) {
    if (!m_grabber.isConnected()) {
        m_unavailableReason = noDisplayReason(
            QString::fromLocal8Bit(displayName.isEmpty() ? qgetenv("DISPLAY") : displayName));
        return;
    }
    m_notifier =
        std::make_unique<QSocketNotifier>(m_grabber.fileDescriptor(), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                     [this] { readEvents(); });
}

X11ShortcutRegistry::~X11ShortcutRegistry() = default;

// Defined names count in usedByAnotherName even before they get an action.
void X11ShortcutRegistry::define(const QString &name) {
    m_defined.insert(name);
}

// operator[] creates the entry on first use. When the entry already holds a grab, only the action
// is swapped.
void X11ShortcutRegistry::setKeyUpAction(const QString &name, const Action &action) {
    Shortcut &shortcut = m_shortcuts[name];
    shortcut.action = action;
    if (!shortcut.grab) {
        grabRecorded(name, shortcut);
    }
}

// The grab is let go and the entry dropped, but the text stays in the settings, so a later action
// grabs it again.
void X11ShortcutRegistry::removeAction(const QString &name) {
    const auto found = m_shortcuts.find(name);
    if (found == m_shortcuts.end()) {
        return;
    }
    release(*found);
    m_shortcuts.erase(found);
}

void X11ShortcutRegistry::reset(const QString &name) {
    const auto found = m_shortcuts.find(name);
    if (found != m_shortcuts.end()) {
        release(*found);
    }
    m_settings.setCombination(name, QString());
}

QString X11ShortcutRegistry::keyCombination(const QString &name) const {
    return m_settings.combination(name);
}

platform::ShortcutRegistry::Recording
X11ShortcutRegistry::recordKeyCombination(const QString &name, const QString &combination) {
    // The connection can break between events; noticing it here sets the reason that is returned
    // just below.
    if (m_unavailableReason.isEmpty() && !m_grabber.isConnected()) {
        connectionLost();
    }
    if (!m_unavailableReason.isEmpty()) {
        return {Outcome::unavailable, m_unavailableReason};
    }
    if (combination.trimmed().isEmpty()) {
        reset(name);
        return {};
    }
    Recording refusal;
    const std::optional<X11KeyGrabber::Grab> grab = resolve(combination, &refusal);
    if (!grab) {
        return refusal;
    }
    // The text is stored the way ShortcutSettings formats it, so different spellings of one
    // combination are stored alike.
    const QString text = ShortcutSettings::format(*ShortcutSettings::parse(combination));
    const auto found = m_shortcuts.find(name);
    Shortcut *const shortcut = found == m_shortcuts.end() ? nullptr : &*found;
    // Same key and modifiers as the grab already held: only the text is saved, and the server is
    // not asked again.
    if (shortcut && shortcut->grab == grab) {
        m_settings.setCombination(name, text);
        shortcut->problem.clear();
        return {};
    }
    // Checked first, so a clash among Moorvane's own names gets its own message.
    if (usedByAnotherName(name, *grab)) {
        return {Outcome::taken,
                QStringLiteral("This shortcut is already used by another Moorvane shortcut.")};
    }
    // Grabbed even for a name without an action, then let go: only the server knows whether
    // another program holds the combination.
    if (const std::optional<X11KeyGrabber::Refusal> refused = m_grabber.grab(*grab)) {
        if (*refused == X11KeyGrabber::Refusal::taken) {
            return {Outcome::taken,
                    QStringLiteral("This shortcut is already used by another application.")};
        }
        return unusable(
            QStringLiteral("The system does not accept this key combination as a shortcut."));
    }
    // The new grab is held before the old one is let go. A name without an entry keeps nothing, so
    // its test grab is let go.
    if (shortcut) {
        release(*shortcut);
        shortcut->grab = grab;
        shortcut->problem.clear();
    } else {
        m_grabber.ungrab(*grab);
    }
    m_settings.setCombination(name, text);
    readEventsLater();
    return {};
}

QString X11ShortcutRegistry::unavailableReason() const {
    return m_unavailableReason;
}

// A problem shows only while a combination is recorded, so after reset it is hidden without
// touching the entry.
QString X11ShortcutRegistry::keyCombinationProblem(const QString &name) const {
    const auto found = m_shortcuts.constFind(name);
    return found == m_shortcuts.cend() || m_settings.combination(name).isEmpty() ? QString()
                                                                                 : found->problem;
}

// Works in three steps: ShortcutUsability turns the text into one chord and gives the reason when
// it can't, X11KeyMapping turns the chord into a keysym, and the grabber finds that keysym's key
// on the current keyboard. *refusal is written only on failure.
std::optional<X11KeyGrabber::Grab> X11ShortcutRegistry::resolve(const QString &combination,
                                                                Recording *refusal) {
    QString reason;
    const std::optional<QKeyCombination> chord = ShortcutUsability::chord(combination, &reason);
    const std::optional<X11KeyMapping::Key> key =
        chord ? X11KeyMapping::toX11(*chord) : std::nullopt;
    if (!key) {
        *refusal = unusable(reason);
        return std::nullopt;
    }
    const std::optional<X11KeyGrabber::Grab> grab = m_grabber.resolve(*key);
    if (!grab) {
        *refusal = unusable(QStringLiteral("This keyboard has no key for this shortcut."));
    }
    return grab;
}

// Does nothing without a display or recorded text. Every later failure leaves grab empty and sets
// problem, and keeps the text.
void X11ShortcutRegistry::grabRecorded(const QString &name, Shortcut &shortcut) {
    const QString combination = m_settings.combination(name);
    if (!m_unavailableReason.isEmpty() || combination.isEmpty()) {
        return;
    }
    Recording unusable;
    const std::optional<X11KeyGrabber::Grab> grab = resolve(combination, &unusable);
    // A combination another program took since it was recorded stays recorded: it works
    // again once that program lets it go and Moorvane starts anew. Until then the settings
    // say why it does nothing.
    if (!grab) {
        shortcut.problem = unusable.reason;
        return;
    }
    if (usedByAnotherName(name, *grab)) {
        shortcut.problem =
            QStringLiteral("Another Moorvane shortcut uses this combination, so it does nothing "
                           "here. Record another one.");
        return;
    }
    if (m_grabber.grab(*grab)) {
        shortcut.problem =
            QStringLiteral("Another application took this shortcut before Moorvane started, so "
                           "it does nothing. Record another one, or quit that application and "
                           "start Moorvane again.");
        return;
    }
    shortcut.grab = grab;
    shortcut.problem.clear();
    readEventsLater();
}

void X11ShortcutRegistry::release(Shortcut &shortcut) {
    if (shortcut.grab) {
        m_grabber.ungrab(*shortcut.grab);
        shortcut.grab.reset();
    }
}

// Compares against the defined names and the names with an entry, minus this one. A name that
// holds a grab is compared by that grab. Any other is resolved from its text on the current
// keyboard, so a defined name recorded as Ctrl+Shift+K, even with no action, still blocks
// Ctrl+Shift+K here.
bool X11ShortcutRegistry::usedByAnotherName(const QString &name, const X11KeyGrabber::Grab &grab) {
    QSet<QString> others = m_defined;
    for (auto it = m_shortcuts.cbegin(); it != m_shortcuts.cend(); ++it) {
        others.insert(it.key());
    }
    others.remove(name);
    for (const QString &other : std::as_const(others)) {
        const auto found = m_shortcuts.constFind(other);
        if (found != m_shortcuts.cend() && found->grab) {
            if (*found->grab == grab) {
                return true;
            }
            continue;
        }
        const QString combination = m_settings.combination(other);
        Recording ignored;
        if (!combination.isEmpty() && resolve(combination, &ignored) == grab) {
            return true;
        }
    }
    return false;
}

// takeEvents runs first because reading is what reveals a broken connection; events read with a
// broken connection are dropped.
void X11ShortcutRegistry::readEvents() {
    const X11KeyGrabber::Events events = m_grabber.takeEvents();
    if (!m_grabber.isConnected()) {
        connectionLost();
        return;
    }
    if (events.keyboardChanged) {
        keyboardChanged(events.numLockMoved);
        // Asking for the new mapping may have brought more events along.
        readEventsLater();
    }
    // A press remembers the first shortcut whose grab matches keycode and modifiers exactly. A
    // press that matches none leaves any earlier one in place.
    for (const X11KeyGrabber::KeyEvent &event : events.keys) {
        if (event.isPress) {
            for (auto it = m_shortcuts.cbegin(); it != m_shortcuts.cend(); ++it) {
                if (it->grab && it->grab->keycode == event.keycode &&
                    it->grab->modifiers == event.modifiers) {
                    m_pressedKeycode = event.keycode;
                    m_pressedName = it.key();
                    break;
                }
            }
            continue;
        }
        // The key decides, not the modifiers: people let go of them in any order.
        if (m_pressedKeycode != event.keycode) {
            // With Ctrl+Alt+T held, any release of another keycode is skipped; only T's release
            // runs the action.
            continue;
        }
        m_pressedKeycode.reset();
        const auto found = m_shortcuts.constFind(std::exchange(m_pressedName, QString()));
        // A shortcut removed, reset or left without a grab between press and release runs nothing.
        if (found != m_shortcuts.cend() && found->grab && found->action) {
            // A copy: the action may change the shortcuts while it runs.
            const Action action = found->action;
            action();
        }
    }
}

// The server says so whenever another keyboard is typed on, too: only the grabs whose key
// moved are made again, so that the others are never let go for a moment.
void X11ShortcutRegistry::keyboardChanged(bool numLockMoved) {
    // Every grab is dropped and marked none, so the loop below makes each one again with the new
    // lock variants.
    if (numLockMoved) {
        m_grabber.ungrabAll();
        for (Shortcut &shortcut : m_shortcuts) {
            shortcut.grab.reset();
        }
    }
    const QStringList names = m_shortcuts.keys();
    for (const QString &name : names) {
        Shortcut &shortcut = m_shortcuts[name];
        if (shortcut.grab) {
            Recording ignored;
            // Text that no longer resolves compares unequal too, so its grab is let go and
            // grabRecorded records why.
            if (resolve(m_settings.combination(name), &ignored) == shortcut.grab) {
                continue;
            }
            release(shortcut);
        }
        grabRecorded(name, shortcut);
    }
}

// Reached only after a connection was made, so the notifier exists. Grabs are forgotten without
// ungrabbing, since no connection is left to send that on.
void X11ShortcutRegistry::connectionLost() {
    m_notifier->setEnabled(false);
    m_unavailableReason = QStringLiteral(
        "Global shortcuts stopped working: the connection to the X display was lost.");
    m_pressedKeycode.reset();
    for (Shortcut &shortcut : m_shortcuts) {
        shortcut.grab.reset();
    }
}

// Queued on the notifier, so it runs after the current call returns and is dropped if the notifier
// is destroyed first. Without a notifier there is nothing to read.
void X11ShortcutRegistry::readEventsLater() {
    if (m_notifier) {
        QMetaObject::invokeMethod(
            m_notifier.get(), [this] { readEvents(); }, Qt::QueuedConnection);
    }
}

} // namespace moorvane
