#pragma once

#include "core/store/ApplyFailurePresenter.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QMessageBox;

namespace moorvane {

// Tells the user in a warning alert why a dock could not be applied.
class ApplyFailureAlert final : public ApplyFailurePresenter {
public:
    enum class Presentation {
        // Modal: the user asked for the apply and waits for its end anyway.
        waitForDismissal,
        // Shown, and the apply ends at once: a switch from a shortcut, a display or an
        // automation must not hold up its caller, or the next switch, until someone clicks.
        // A later failure replaces the text of an alert still open.
        showAndContinue,
    };

    explicit ApplyFailureAlert(QWidget *parent = nullptr,
                               Presentation presentation = Presentation::waitForDismissal);
    ~ApplyFailureAlert() override;

    void presentApplyFailure(const QString &description) override;

    // For as long as it lives, failures wait for dismissal: the user asked for this apply
    // from a menu or a window and is looking at it. Scopes may nest.
    class ModalScope {
    public:
        explicit ModalScope(ApplyFailureAlert *alert);
        ~ModalScope();
        ModalScope(const ModalScope &) = delete;
        ModalScope &operator=(const ModalScope &) = delete;

    private:
        ApplyFailureAlert *m_alert;
        Presentation m_before = Presentation::waitForDismissal;
    };

    // The alert left open by showAndContinue, if any.
    QMessageBox *openAlert() const { return m_openAlert.get(); }

private:
    QPointer<QWidget> m_parent;
    Presentation m_presentation;
    std::unique_ptr<QMessageBox> m_openAlert;
};

} // namespace moorvane
