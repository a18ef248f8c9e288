#pragma once

#include <QDialog>

class QLineEdit;

namespace moorvane {

// "New Dock": asks for a name for a dock that copies the items the editor shows now.
class NewDockDialog final : public QDialog {
    Q_OBJECT

public:
    explicit NewDockDialog(QWidget *parent = nullptr);

    QLineEdit *nameField() const { return m_name; }
    QString name() const;

private:
    QLineEdit *m_name;
};

} // namespace moorvane
