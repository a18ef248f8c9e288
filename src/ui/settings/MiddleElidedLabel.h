#pragma once

#include <QLabel>

namespace moorvane {

// One line of plain text that, when it does not fit, keeps its beginning and its end and
// drops the middle ("DELL U2720Q + … + Built-in"); the whole text is its help text and what a
// screen reader reads.
class MiddleElidedLabel final : public QLabel {
    Q_OBJECT

public:
    explicit MiddleElidedLabel(const QString &text, QWidget *parent = nullptr);

    QString fullText() const { return m_fullText; }
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void elide();

    QString m_fullText;
};

} // namespace moorvane
