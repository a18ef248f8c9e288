#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <functional>

namespace moorvane {

class EditorRequests;

// Keeps one of the editor's sheets in step with the window's request flag: while the flag is
// true the sheet is up over the window (made afresh each time, opened once), and when the
// sheet closes, however it closes, the flag goes back to false. A flag raised while the window
// is hidden brings the sheet up once the window shows; a flag cleared by someone else closes
// the sheet as Cancel would.
class SheetPresenter final : public QObject {
    Q_OBJECT

public:
    using Flag = bool (EditorRequests::*)() const;
    using SetFlag = void (EditorRequests::*)(bool);
    using FlagChanged = void (EditorRequests::*)();
    // Makes the sheet, a dialog belonging to the window.
    using MakeSheet = std::function<QDialog *(QWidget &window)>;

    struct Binding {
        Flag flag;
        SetFlag setFlag;
        FlagChanged changed;
    };

    SheetPresenter(EditorRequests &requests, QWidget &window, const Binding &binding,
                   MakeSheet make);

    // The sheet on screen, if any.
    QDialog *sheet() const { return m_sheet; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    EditorRequests &m_requests;
    QWidget &m_window;
    Binding m_binding;
    MakeSheet m_make;
    QPointer<QDialog> m_sheet;
};

} // namespace moorvane
