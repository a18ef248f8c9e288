/*
 * Builds a sample application's window as a vertical stack of three centred labels: the icon drawn
 * at 96 by 96, the name in bold at 1.8 times the default point size, and a line about what was
 * opened.
 */
#include "sample/SampleAppWindow.h"

#include <QLabel>
#include <QVBoxLayout>

namespace moorvane::sample {

SampleAppWindow::SampleAppWindow(const QString &name, const QIcon &icon, const QString &openedItem,
                                 QWidget *parent)
    : QWidget(parent) {
    setWindowTitle(name);
    setWindowIcon(icon);

    auto *layout = new QVBoxLayout(this);
    auto *image = new QLabel(this);
    image->setPixmap(icon.pixmap(96, 96));
    image->setAlignment(Qt::AlignCenter);
    layout->addWidget(image);

    auto *title = new QLabel(name, this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.8);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    // An empty item reads "Nothing to open"; any other reads "Opened " followed by the item, so
    // "Welcome.txt" gives "Opened Welcome.txt".
    auto *opened = new QLabel(openedItem.isEmpty() ? QStringLiteral("Nothing to open")
                                                   : QStringLiteral("Opened %1").arg(openedItem),
                              this);
    opened->setObjectName(QStringLiteral("openedItem"));
    // Plain text keeps an item containing markup shown as typed; the line can be selected with the
    // mouse and wraps when it is long.
    opened->setTextFormat(Qt::PlainText);
    opened->setTextInteractionFlags(Qt::TextSelectableByMouse);
    opened->setAlignment(Qt::AlignCenter);
    opened->setWordWrap(true);
    layout->addWidget(opened);
    resize(360, 240);
}

} // namespace moorvane::sample
