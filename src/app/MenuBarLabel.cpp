#include "app/MenuBarLabel.h"

#include "ui/tray/MenuBarContentView.h"
#include "ui/tray/MenuBarIcon.h"

#include <QCursor>
#include <QSystemTrayIcon>

namespace moorvane {

MenuBarLabel::MenuBarLabel(std::unique_ptr<MenuBarContentView> menu, QObject *parent)
    : QObject(parent)
    , m_menu(std::move(menu))
    , m_tray(std::make_unique<QSystemTrayIcon>(MenuBarIcon::icon())) {
    m_tray->setToolTip(QStringLiteral("Moorvane"));
    m_tray->setContextMenu(m_menu.get());
    // A click opens the menu, as a menu-bar item does; desktops that show the menu on a click
    // themselves send no activation for it.
    connect(m_tray.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger) {
                    m_menu->popup(QCursor::pos());
                }
            });
}

MenuBarLabel::~MenuBarLabel() = default;

bool MenuBarLabel::isTrayAvailable() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void MenuBarLabel::show() {
    m_tray->show();
}

} // namespace moorvane
