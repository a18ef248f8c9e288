/*
 * One row of the keep-open list: the app's plain-text name, with its bundle identifier as help
 * text, beside a remove button. A click on that button becomes removeRequested, carrying the row's
 * own stored copy of the app.
 */
#include "ui/settings/KeepOpenRow.h"

#include "ui/settings/RemoveRowButton.h"

#include <QHBoxLayout>
#include <QLabel>

namespace moorvane {

KeepOpenRow::KeepOpenRow(const KeepOpenApp &app, QWidget *parent)
    : QWidget(parent)
    , m_app(app)
    , m_remove(new RemoveRowButton(
          QStringLiteral("Stop keeping this app open"),
          QStringLiteral("Stop keeping ") + app.name + QStringLiteral(" open"), this)) {
    auto *name = new QLabel(this);
    name->setTextFormat(Qt::PlainText);
    name->setText(app.name);
    name->setToolTip(app.bundleIdentifier);
    // Ignored width lets a long name shrink rather than widen the row; the name takes the stretch,
    // and the button keeps its fixed size.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    connect(m_remove, &RemoveRowButton::clicked, this, [this] { Q_EMIT removeRequested(m_app); });
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(name, 1);
    layout->addWidget(m_remove);
}

} // namespace moorvane
