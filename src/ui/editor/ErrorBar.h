#pragma once

#include <QWidget>

class QLabel;

namespace moorvane {

class PressableButton;

// One store error across the whole window: a warning triangle, the message (selectable, so it
// can be copied into a report) and "Dismiss", over the error fill.
class ErrorBar final : public QWidget {
    Q_OBJECT

public:
    explicit ErrorBar(QWidget *parent = nullptr);

    void setMessage(const QString &message);
    QString message() const;
    PressableButton *dismissButton() const { return m_dismiss; }

Q_SIGNALS:
    void dismissed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void followAppearance();

    QWidget *m_group;
    QLabel *m_message;
    PressableButton *m_dismiss;
};

} // namespace moorvane
