#pragma once

#include <QObject>
#include <memory>

class QSystemTrayIcon;

namespace moorvane {

class MenuBarContentView;

// The tray item: Moorvane's glyph, named "Moorvane", with the docks' menu. It lives as long as
// the process.
class MenuBarLabel final : public QObject {
    Q_OBJECT

public:
    // Takes ownership of the menu.
    explicit MenuBarLabel(std::unique_ptr<MenuBarContentView> menu, QObject *parent = nullptr);
    ~MenuBarLabel() override;

    // False on a desktop without a tray: then the editor window must stand in for it.
    static bool isTrayAvailable();
    void show();

    QSystemTrayIcon *trayIcon() const { return m_tray.get(); }
    MenuBarContentView *menu() const { return m_menu.get(); }

private:
    std::unique_ptr<MenuBarContentView> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_tray;
};

} // namespace moorvane
