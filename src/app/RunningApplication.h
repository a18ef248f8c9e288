#pragma once

#include "app/ApplicationShell.h"

#include <QObject>
#include <QString>
#include <memory>

namespace moorvane {

// The long-running Moorvane: the shared store, everything that switches docks without the
// editor (the display watcher, the global shortcuts, the automation service and the Focus
// hook, each followed by the switch notice), and the shell a person sees: the tray item and
// the windows. Built in start-up order by start(); torn down in reverse when it is
// destroyed. Main thread only.
class RunningApplication : public QObject {
    Q_OBJECT

public:
    enum class Start {
        // Everything runs; the event loop may start.
        running,
        // Another instance runs and was asked to show itself: this process should end.
        handedOver,
        // The library belongs to another process: nothing was started.
        refused,
    };

    explicit RunningApplication(QObject *parent = nullptr);
    ~RunningApplication() override;

    // Messages for the user (a missing session bus, say) go to notes. A start at login
    // applies the display rules and opens no window; so does a start by the bus, without the
    // rules. Only a normal start brings forward an application already running.
    Start start(QString *notes, ApplicationShell::Launch launch = ApplicationShell::Launch::normal);

Q_SIGNALS:
    // `moorvane quit`, or another start of Moorvane, asked for this.
    void quitRequested();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace moorvane
