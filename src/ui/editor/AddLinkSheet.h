#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace moorvane {

class DockDraft;
class StyledLabel;

// "Add Link": a web address, and a name if the user wants one, for the right side of the dock
// being edited. While the address is not one the store would take, a hint says what is
// expected and "Add Link" waits; the store has the last word, and when it refuses the sheet
// stays.
class AddLinkSheet final : public QDialog {
    Q_OBJECT

public:
    explicit AddLinkSheet(DockDraft &draft, QWidget *parent = nullptr);

    static constexpr int sheetWidth = 380;
    static constexpr int padding = 20;

    QLineEdit *addressField() const { return m_address; }
    QLineEdit *nameField() const { return m_name; }
    // Shown only while a typed address would be refused.
    StyledLabel *hint() const { return m_hint; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *cancelButton() const { return m_cancel; }

    bool isValid() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void followAddress();
    void add();

    DockDraft &m_draft;
    QLineEdit *m_address;
    QLineEdit *m_name;
    StyledLabel *m_hint;
    QPushButton *m_cancel;
    QPushButton *m_add;
};

} // namespace moorvane
