#include "ui/settings/DockShortcutRow.h"

#include "core/shortcuts/HotkeyNames.h"
#include "ui/style/ColorDot.h"
#include "ui/settings/ShortcutRecorder.h"

#include <QHBoxLayout>
#include <QKeySequenceEdit>
#include <QLabel>

namespace moorvane {

DockShortcutRow::DockShortcutRow(const QUuid &profileID, platform::ShortcutRegistry &registry,
                                 QWidget *parent)
    : QWidget(parent)
    , m_profileID(profileID)
    , m_dot(new ColorDot(QColor(), 8, this))
    , m_name(new QLabel(this))
    , m_recorder(new ShortcutRecorder(HotkeyNames::dock(profileID), registry, this)) {
    m_name->setTextFormat(Qt::PlainText);
    // The name takes the room the recorder leaves, and is cut where it does not fit.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_recorder->setFixedWidth(recorderWidth);
    // The dot and the name stay level with the recorder's field when a message under the
    // field makes the row taller.
    auto *title = new QWidget(this);
    auto *titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(6);
    titleLayout->addWidget(m_dot);
    titleLayout->addWidget(m_name, 1);
    title->setFixedHeight(m_recorder->findChild<QKeySequenceEdit *>()->sizeHint().height());
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(6);
    layout->addWidget(title, 1, Qt::AlignTop);
    layout->addWidget(m_recorder, 0, Qt::AlignTop);
}

void DockShortcutRow::setDock(const QString &name, const QColor &color) {
    m_dot->setColor(color);
    // One line: a long name is cut at its end rather than wrapped.
    m_name->setText(name);
    m_name->setToolTip(name);
    m_recorder->setAccessibleLabel(QStringLiteral("Shortcut for ") + name);
}

QString DockShortcutRow::name() const {
    return m_name->text();
}

} // namespace moorvane
