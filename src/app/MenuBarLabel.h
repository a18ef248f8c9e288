#pragma once

#include "app/AppWindowPresentation.h"

#include <QObject>
#include <memory>

class QSystemTrayIcon;

namespace moorvane {

class MenuBarContentView;

// The tray item: Moorvane's glyph, named "Moorvane", with the docks' menu. It lives as long as
// the process and is the one receiver of "moorvane.openEditor", which it answers by
// presenting the editor window.
class MenuBarLabel final : public QObject {
    Q_OBJECT

public:
    // Takes ownership of the menu.
    MenuBarLabel(std::unique_ptr<MenuBarContentView> menu, AppWindowPresentation &presentation,
                 AppWindowPresentation::OpenScene openScene, QObject *parent = nullptr);
    ~MenuBarLabel() override;

    // False on a desktop without a tray: then the editor window must stand in for it.
    static bool isTrayAvailable();
    void show();
    void presentEditor();

    QSystemTrayIcon *trayIcon() const { return m_tray.get(); }
    MenuBarContentView *menu() const { return m_menu.get(); }

private:
    std::unique_ptr<MenuBarContentView> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_tray;
    AppWindowPresentation &m_presentation;
    AppWindowPresentation::OpenScene m_openScene;
};

} // namespace moorvane
