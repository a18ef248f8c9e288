#pragma once

#include <QWidget>

namespace moorvane {

class AccentCapsuleButton;
class DockDraft;
class EditorCommands;

// "Save Changes" and "Use This Dock", each shown only when it would do something. A click
// triggers the editor's command of the same name. While a dock is being applied they keep
// their places, show "Applying…" with a spinner and take no clicks.
class PrimaryActions final : public QWidget {
    Q_OBJECT

public:
    PrimaryActions(DockDraft &draft, const EditorCommands &commands, QWidget *parent = nullptr);

    AccentCapsuleButton *saveButton() const { return m_save; }
    AccentCapsuleButton *useButton() const { return m_use; }

private:
    void refresh();
    void showApplying(AccentCapsuleButton &button, const QString &title, bool applying);

    DockDraft &m_draft;
    AccentCapsuleButton *m_save;
    AccentCapsuleButton *m_use;
};

} // namespace moorvane
