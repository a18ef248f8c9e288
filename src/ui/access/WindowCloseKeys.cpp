#include "ui/access/WindowCloseKeys.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

namespace moorvane {

void WindowCloseKeys::install(QWidget &window, Escape escape) {
    auto *close = new QAction(QStringLiteral("Close Window"), &window);
    QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::Key_W)};
    if (escape == Escape::closes) {
        keys.append(QKeySequence(Qt::Key_Escape));
    }
    close->setShortcuts(keys);
    // Only while this window is the active one: a sheet or an alert above it keeps its keys.
    close->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(close, &QAction::triggered, &window, &QWidget::close);
    window.addAction(close);
}

} // namespace moorvane
