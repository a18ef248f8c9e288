/*
 * A top-level settings window with a fixed object name, title and starting size.
 */
#include "ui/SettingsWindow.h"

namespace moorvane {

SettingsWindow::SettingsWindow(QWidget *parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QString::fromLatin1(identifier));
    setWindowTitle(QStringLiteral("Settings"));
    setAccessibleName(QStringLiteral("Settings"));
    resize(defaultWidth, defaultHeight);
}

} // namespace moorvane
