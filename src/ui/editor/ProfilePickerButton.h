#pragma once

#include "ui/NamePrompt.h"
#include "ui/style/PressableButton.h"

#include <QPointer>

class QMenu;

namespace moorvane {

class DockStore;

// "Switch Dock": the chevron that opens the docks menu (each dock with its colour, a check at
// the dock on the Dock, then "New Dock…" and "Save Current Dock as New Dock…"). It also asks
// for a new dock's name whenever anything sets the store's wish for one.
class ProfilePickerButton final : public PressableButton {
    Q_OBJECT

public:
    explicit ProfilePickerButton(DockStore &store, QWidget *parent = nullptr);

    QMenu *menu() const { return m_menu; }
    void rebuild();
    // The naming dialog while it is open.
    NamePrompt *namingDialog() const { return m_naming; }

private:
    void askForName();

    DockStore &m_store;
    QMenu *m_menu;
    QPointer<NamePrompt> m_naming;
};

} // namespace moorvane
