#include "ui/style/WindowConfigurator.h"

#include "ui/style/MoorvaneStyle.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/WindowControls.h"
#include "ui/style/WindowEdgeResizer.h"

#include <QTimer>
#include <QWidget>

namespace moorvane {

namespace {

bool compactedOnce = false;

} // namespace

WindowConfigurator::WindowConfigurator(QWidget *host)
    : QObject(host)
    , m_host(host) {
    connect(&StyleEnvironment::instance(), &StyleEnvironment::changed, this,
            &WindowConfigurator::configureSoon);
    configureSoon();
}

bool WindowConfigurator::didCompactRestoredFrame() {
    return compactedOnce;
}

void WindowConfigurator::configureSoon() {
    QTimer::singleShot(0, this, &WindowConfigurator::configure);
}

void WindowConfigurator::configure() {
    if (!m_host) {
        return;
    }
    QWidget &window = *m_host->window();

    // No desktop frame: Moorvane draws its own title bar. Changing the flags of a shown
    // window hides it; it comes back where it was.
    if (!window.windowFlags().testFlag(Qt::FramelessWindowHint)) {
        const bool wasShown = window.isVisible();
        window.setWindowFlag(Qt::FramelessWindowHint, true);
        if (wasShown) {
            window.show();
        }
    }

    if (!m_controls || m_controls->window() != &window) {
        m_controls = new WindowControls(&window);
        new WindowEdgeResizer(&window);
    }
    m_controls->move(0, 0);
    m_controls->raise();
    m_controls->show();

    // Opaque, in the window fill of the appearance shown now; the content draws over it.
    window.setAttribute(Qt::WA_TranslucentBackground, false);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window,
                     MoorvaneStyle::windowFill(StyleEnvironment::instance().colorScheme()));
    window.setPalette(palette);

    compactRestoredFrameIfNeeded(window);
}

void WindowConfigurator::compactRestoredFrameIfNeeded(QWidget &window) {
    if (compactedOnce) {
        return;
    }
    compactedOnce = true;
    if (window.height() <= compactingAbove) {
        return;
    }
    QRect frame = window.geometry();
    frame.setHeight(compactHeight);
    window.setGeometry(frame);
    window.repaint();
}

} // namespace moorvane
