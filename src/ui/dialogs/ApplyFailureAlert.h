#pragma once

#include "core/store/ApplyFailurePresenter.h"

#include <QPointer>
#include <QWidget>

class QMessageBox;

namespace moorvane {

// Tells the user in a warning alert why a dock could not be applied. The alert opens and the
// switch that failed has ended by then: nothing waits for the click.
class ApplyFailureAlert final : public ApplyFailurePresenter {
public:
    explicit ApplyFailureAlert(QWidget *parent = nullptr);
    ~ApplyFailureAlert() override;

    // askedHere: modal over the application until dismissed, as the person is looking at the
    // window they asked from. Otherwise shown without holding anything; a later failure
    // replaces the text of an alert still open.
    void presentApplyFailure(const QString &description, bool askedHere) override;
    void presentUnrecordedSwitch(const QString &description, bool askedHere) override;

    // The alert on screen, if any.
    QMessageBox *openAlert() const;

private:
    void present(const QString &headline, const QString &description, bool askedHere);

    QPointer<QWidget> m_parent;
    QPointer<QMessageBox> m_openAlert;
};

} // namespace moorvane
