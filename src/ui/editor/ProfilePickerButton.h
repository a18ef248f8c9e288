#pragma once

#include "ui/dialogs/NamePrompt.h"
#include "ui/style/PressableButton.h"

#include <QPointer>

class QMenu;

namespace moorvane {

class DockDraft;
class EditorRequests;

// "Switch Dock": the chevron that opens the docks menu (each dock with its colour, a check at
// the dock on the Dock, then "New Dock…" and "Save Current Dock as New Dock…"). It also asks
// for a new dock's name whenever anything sets the window's wish for one. While a dock is
// being applied the entries that would change the library take no clicks.
class ProfilePickerButton final : public PressableButton {
    Q_OBJECT

public:
    ProfilePickerButton(DockDraft &draft, EditorRequests &requests, QWidget *parent = nullptr);

    QMenu *menu() const { return m_menu; }
    void rebuild();
    // The naming dialog while it is open.
    NamePrompt *namingDialog() const { return m_naming; }

private:
    void askForName();

    DockDraft &m_draft;
    EditorRequests &m_requests;
    QMenu *m_menu;
    QPointer<NamePrompt> m_naming;
};

} // namespace moorvane
