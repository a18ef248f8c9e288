#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace moorvane {

class WindowControls;

// Gives the window it is placed in Moorvane's borderless look: no desktop frame or title bar,
// Moorvane's own close, minimise and zoom buttons over the top-left corner, edges to resize it
// by, and the window fill of the current appearance behind everything. It configures the
// window on the event loop's next turn after it is made, and again on the turn after each
// change of the appearance or the accessibility preferences.
//
// The first window configured in a process run that is taller than 192 points comes back 168
// points tall, its top edge where it was: a restored frame from an older, taller layout is
// compacted once, and never again in that run.
class WindowConfigurator final : public QObject {
    Q_OBJECT

public:
    // `host` is any widget in the window; the configurator belongs to it.
    explicit WindowConfigurator(QWidget *host);

    // The buttons it placed in the window; null before the first configuration.
    WindowControls *controls() const { return m_controls; }

    // Whether a window has been configured in this process run.
    static bool didCompactRestoredFrame();

    static constexpr int compactingAbove = 192;
    static constexpr int compactHeight = 168;

private:
    void configureSoon();
    void configure();
    void compactRestoredFrameIfNeeded(QWidget &window);

    QPointer<QWidget> m_host;
    QPointer<WindowControls> m_controls;
};

} // namespace moorvane
