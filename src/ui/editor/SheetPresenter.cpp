#include "ui/editor/SheetPresenter.h"

#include "ui/editor/EditorRequests.h"

#include <QEvent>

namespace moorvane {

SheetPresenter::SheetPresenter(EditorRequests &requests, QWidget &window, const Binding &binding,
                               MakeSheet make)
    : QObject(&window)
    , m_requests(requests)
    , m_window(window)
    , m_binding(binding)
    , m_make(std::move(make)) {
    connect(&m_requests, m_binding.changed, this, &SheetPresenter::follow);
    m_window.installEventFilter(this);
}

bool SheetPresenter::eventFilter(QObject *watched, QEvent *event) {
    if (watched == &m_window && event->type() == QEvent::Show) {
        follow();
    }
    return QObject::eventFilter(watched, event);
}

void SheetPresenter::follow() {
    const bool wanted = (m_requests.*m_binding.flag)();
    QDialog *open = m_sheet;
    if (!wanted) {
        if (open && open->isVisible()) {
            open->reject();
        }
        return;
    }
    // A sheet over a hidden window would come up on its own; it waits for the window.
    if (open || !m_window.isVisible()) {
        return;
    }
    QDialog *sheet = m_make(m_window);
    m_sheet = sheet;
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    connect(sheet, &QDialog::finished, this, [this] {
        // The closed sheet goes away later; a request made meanwhile gets a new one.
        m_sheet.clear();
        (m_requests.*m_binding.setFlag)(false);
    });
    sheet->open();
}

} // namespace moorvane
