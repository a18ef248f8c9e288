#pragma once

#include <QWidget>

namespace moorvane {

class AccentCapsuleButton;
class DockDraft;
class DockSwitcher;

// "Save Changes" and "Use This Dock", each shown only when it would do something. While a dock
// is being applied they keep their places, show "Applying…" with a spinner and take no
// clicks.
class PrimaryActions final : public QWidget {
    Q_OBJECT

public:
    PrimaryActions(DockDraft &draft, DockSwitcher &switcher, QWidget *parent = nullptr);

    // What "Save Changes" does, from the button or its menu command: saves the draft, and
    // writes it through the switcher when its dock is the active one.
    static void saveChanges(DockDraft &draft, DockSwitcher &switcher);

    AccentCapsuleButton *saveButton() const { return m_save; }
    AccentCapsuleButton *useButton() const { return m_use; }

private:
    void refresh();
    void showApplying(AccentCapsuleButton &button, const QString &title, bool applying);

    DockDraft &m_draft;
    DockSwitcher &m_switcher;
    AccentCapsuleButton *m_save;
    AccentCapsuleButton *m_use;
};

} // namespace moorvane
