#pragma once

#include <QWidget>

namespace moorvane {

class AccentCapsuleButton;
class ApplyFailureAlert;
class DockStore;

// "Save Changes" and "Use This Dock", each shown only when it would do something. While a dock
// is being applied they keep their places, show "Applying…" with a spinner and take no
// clicks.
class PrimaryActions final : public QWidget {
    Q_OBJECT

public:
    PrimaryActions(DockStore &store, ApplyFailureAlert *failureAlert, QWidget *parent = nullptr);

    AccentCapsuleButton *saveButton() const { return m_save; }
    AccentCapsuleButton *useButton() const { return m_use; }

private:
    void refresh();
    void showApplying(AccentCapsuleButton &button, const QString &title, bool applying);

    DockStore &m_store;
    ApplyFailureAlert *m_failureAlert;
    AccentCapsuleButton *m_save;
    AccentCapsuleButton *m_use;
};

} // namespace moorvane
