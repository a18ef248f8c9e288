#include "ui/style/UserText.h"

#include <QLabel>
#include <QMessageBox>

namespace moorvane {

QString UserText::inMenu(const QString &text) {
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
}

void UserText::plainAlert(QMessageBox &box) {
    box.setTextFormat(Qt::PlainText);
    // Qt makes the informative label when that text is first set, and keeps it; both names
    // are Qt's own.
    for (const char *name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
        if (auto *label = box.findChild<QLabel *>(QLatin1String(name))) {
            label->setTextFormat(Qt::PlainText);
            label->setOpenExternalLinks(false);
        }
    }
}

} // namespace moorvane
