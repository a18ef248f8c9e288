#pragma once

#include "ui/editor/SheetSources.h"
#include "ui/strip/StripServices.h"

#include <QWidget>
#include <functional>

namespace moorvane {

class DockStripView;
class DockDraft;
class DockSwitcher;
class EditorCommands;
class EditorRequests;
class ErrorSlot;
class OverflowMenuButton;
class PrimaryActions;
class ProfileIdentityEditor;
class ProfilePickerButton;
class SheetPresenter;
class StatusChip;

// The one editor window: borderless, with Moorvane's own window buttons over the top-left
// corner and rows to move it by. Its header holds the selected dock's colour and name, the
// docks menu, the status, the edit menu and the save and use buttons; under it the dock's
// tiles and the error bar. As wide as the content wants within 720 to 1100 points, as tall
// as its content.
class EditorWindow final : public QWidget {
    Q_OBJECT

public:
    struct Services {
        // Asks before the quit choice is turned on.
        std::function<void(const std::function<void(bool confirmed)> &confirmed)>
            confirmQuitOthers{};
        // What the dock's tiles need: icons, the file manager, the open-target questions.
        StripServices strip{};
        // What the add-application and appearance sheets read from this machine.
        SheetSources sheets{};
    };

    // `services` must outlive the window: its tiles and sheets read them when they need them.
    EditorWindow(DockDraft &draft, DockSwitcher &switcher, const Services &services,
                 QWidget *parent = nullptr);
    EditorWindow(DockDraft &draft, DockSwitcher &switcher, Services &&services,
                 QWidget *parent = nullptr) = delete;

    static constexpr int defaultWidth = 780;
    static constexpr int defaultHeight = 168;
    static constexpr int narrowest = 720;
    static constexpr int widest = 1100;
    static constexpr int titleRowHeight = 30;

    // What the window is asked to bring up: the sheets and the new dock's name.
    EditorRequests &requests() const { return *m_requests; }
    // Its commands, whose keys work in the window and which its buttons and edit menu trigger.
    EditorCommands &commands() const { return *m_commands; }
    ProfileIdentityEditor *identityEditor() const { return m_identity; }
    ProfilePickerButton *picker() const { return m_picker; }
    StatusChip *statusChip() const { return m_chip; }
    OverflowMenuButton *overflowMenu() const { return m_overflow; }
    PrimaryActions *primaryActions() const { return m_primary; }
    ErrorSlot *errorSlot() const { return m_errors; }
    DockStripView *strip() const { return m_strip; }
    // The sheets the window's requests bring up: add application, add link, Dock appearance.
    SheetPresenter *addAppSheet() const { return m_addApp; }
    SheetPresenter *addLinkSheet() const { return m_addLink; }
    SheetPresenter *appearanceSheet() const { return m_appearance; }

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refreshLiveDock();

    DockDraft &m_draft;
    EditorRequests *m_requests;
    EditorCommands *m_commands;
    ProfileIdentityEditor *m_identity;
    ProfilePickerButton *m_picker;
    StatusChip *m_chip;
    OverflowMenuButton *m_overflow;
    PrimaryActions *m_primary;
    ErrorSlot *m_errors;
    DockStripView *m_strip;
    SheetPresenter *m_addApp;
    SheetPresenter *m_addLink;
    SheetPresenter *m_appearance;
};

} // namespace moorvane
