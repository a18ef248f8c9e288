#pragma once

#include "ui/style/AnimatedValue.h"

#include <QLineEdit>
#include <QUuid>

namespace moorvane {

class DockDraft;

// The dock's name in place, looking like a title until it is edited. Every keystroke renames
// the draft; Return commits and keeps the focus; Escape brings back the name the field had
// when it took the focus (or was last committed) and leaves; leaving in any other way commits.
// Spelling correction and text substitution never touch what is typed.
class DockNameField final : public QLineEdit {
    Q_OBJECT

public:
    explicit DockNameField(DockDraft &draft, QWidget *parent = nullptr);

    // The focus fill's opacity as drawn now: 0.08 of the primary colour while focused.
    qreal focusFill() const { return m_fill.value(); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int minimumWidth = 72;
    static constexpr int maximumWidth = 240;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void followDraft();
    void showDraftName();

    DockDraft &m_draft;
    QUuid m_shownProfileID;
    QString m_nameAtEditStart;
    AnimatedValue m_fill{0};
};

} // namespace moorvane
