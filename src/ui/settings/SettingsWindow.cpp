#include "ui/settings/SettingsWindow.h"

#include "ui/access/WindowCloseKeys.h"
#include "ui/settings/SettingsView.h"

#include <QShowEvent>
#include <QVBoxLayout>

namespace moorvane {

SettingsWindow::SettingsWindow(const SettingsServices &services, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_view(new SettingsView(services, this)) {
    // Named for those who inspect the application's windows; Moorvane itself holds it by type.
    setObjectName(QStringLiteral("settings"));
    setWindowTitle(QStringLiteral("Settings"));
    setAccessibleName(QStringLiteral("Settings"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);
    resize(defaultWidth, defaultHeight);
    // A recorder that is recording takes Escape first, to cancel.
    WindowCloseKeys::install(*this, WindowCloseKeys::Escape::closes);
}

void SettingsWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Showing again after a minimise is not a new opening.
    if (!event->spontaneous()) {
        m_view->refresh();
    }
}

} // namespace moorvane
