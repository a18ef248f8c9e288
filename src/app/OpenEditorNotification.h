#pragma once

#include <QObject>

namespace moorvane {

// "moorvane.openEditor": any part of the application asks for the editor window to come
// forward, opening it if it is closed. Posted by the menu commands and a second start of
// Moorvane; the tray item, which lives as long as the process, is its one receiver.
class OpenEditorNotification final : public QObject {
    Q_OBJECT

public:
    static constexpr const char *name = "moorvane.openEditor";

    static OpenEditorNotification &center();
    static void post();

Q_SIGNALS:
    void posted();

private:
    OpenEditorNotification() = default;
};

} // namespace moorvane
