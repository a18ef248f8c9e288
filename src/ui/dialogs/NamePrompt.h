#pragma once

#include <QDialog>

class QLineEdit;

namespace moorvane {

// Asks for the name of a dock about to be made: a title, one sentence on what will be saved,
// the "Name" field (which has the keyboard from the start), and the button that makes it.
class NamePrompt final : public QDialog {
    Q_OBJECT

public:
    NamePrompt(const QString &title, const QString &message, const QString &acceptText,
               QWidget *parent = nullptr);

    QLineEdit *nameField() const { return m_name; }
    // As typed.
    QString name() const;

private:
    QLineEdit *m_name;
};

} // namespace moorvane
