#pragma once

#include <QObject>

namespace moorvane {

// What the editor window is asked to bring up once it shows: the menu commands, the tray and
// the window's own menus raise a request, and the sheet or prompt that answers it clears it
// when it closes. They belong to the window, not to the library.
class EditorRequests final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    bool wantsNewDockName() const { return m_newDockName; }
    bool wantsAddApp() const { return m_addApp; }
    bool wantsAddLink() const { return m_addLink; }
    bool wantsAppearance() const { return m_appearance; }
    void setWantsNewDockName(bool wants);
    void setWantsAddApp(bool wants);
    void setWantsAddLink(bool wants);
    void setWantsAppearance(bool wants);

Q_SIGNALS:
    void wantsNewDockNameChanged();
    void wantsAddAppChanged();
    void wantsAddLinkChanged();
    void wantsAppearanceChanged();

private:
    void set(bool &field, bool value, void (EditorRequests::*changed)());

    bool m_newDockName = false;
    bool m_addApp = false;
    bool m_addLink = false;
    bool m_appearance = false;
};

} // namespace moorvane
