#pragma once

#include "core/store/ApplyFailurePresenter.h"

#include <QPointer>
#include <QWidget>

namespace moorvane {

// Tells the user in a warning alert why a dock could not be applied.
class ApplyFailureAlert final : public ApplyFailurePresenter {
public:
    explicit ApplyFailureAlert(QWidget *parent = nullptr);

    void presentApplyFailure(const QString &description) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace moorvane
