#pragma once

#include "platform/ShortcutRegistry.h"
#include "platform/linux/desktop/ShortcutSettings.h"
#include "platform/linux/desktop/X11KeyGrabber.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QSocketNotifier>
#include <memory>
#include <optional>

namespace moorvane {

namespace platform {
class UserDefaults;
}

// Global shortcuts on an X11 display: a name whose recorded combination has an action holds a
// passive grab of that combination on the root window, so the server hands it to us whichever
// application is in front. The action runs when the key is released. The combinations live
// in the settings; nothing is grabbed until an action is attached. Without a display every
// operation on the display does nothing and unavailableReason() says why.
class X11ShortcutRegistry final : public platform::ShortcutRegistry {
public:
    // An empty display name means $DISPLAY.
    explicit X11ShortcutRegistry(platform::UserDefaults &defaults,
                                 const QByteArray &displayName = {});
    ~X11ShortcutRegistry() override;

    X11ShortcutRegistry(const X11ShortcutRegistry &) = delete;
    X11ShortcutRegistry &operator=(const X11ShortcutRegistry &) = delete;

    void define(const QString &name) override;
    // Key grabs carry no description.
    void describe(const QString &, const QString &) override {}
    void setKeyUpAction(const QString &name, const Action &action) override;
    void removeAction(const QString &name) override;
    void reset(const QString &name) override;
    QString keyCombination(const QString &name) const override;
    Recording recordKeyCombination(const QString &name, const QString &combination) override;
    QString unavailableReason() const override;
    QString keyCombinationProblem(const QString &name) const override;

private:
    struct Shortcut {
        Action action;
        // None while the recorded combination is not grabbed: there is none, or the server
        // refused it when the action was attached.
        std::optional<X11KeyGrabber::Grab> grab;
        // Why the recorded combination could not be grabbed when the action was attached.
        QString problem;
    };

    // What the text grabs on this keyboard; a refusal for the user otherwise.
    std::optional<X11KeyGrabber::Grab> resolve(const QString &combination, Recording *refusal);
    void grabRecorded(const QString &name, Shortcut &shortcut);
    void release(Shortcut &shortcut);
    bool usedByAnotherName(const QString &name, const X11KeyGrabber::Grab &grab);
    void readEvents();
    void keyboardChanged(bool numLockMoved);
    void connectionLost();
    // The server's answers to our requests can bring key events along that no longer wake
    // the notifier: they are read once the current call is over.
    void readEventsLater();

    ShortcutSettings m_settings;
    X11KeyGrabber m_grabber;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QString m_unavailableReason;
    QSet<QString> m_defined;
    QHash<QString, Shortcut> m_shortcuts;
    // The grabbed key last pressed, until it is released, and the name it belongs to.
    std::optional<quint8> m_pressedKeycode;
    QString m_pressedName;
};

} // namespace moorvane
