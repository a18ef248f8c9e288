#include "ui/editor/ErrorBar.h"

#include "ui/style/MoorvaneStyle.h"
#include "ui/style/PressableButton.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/SymbolView.h"
#include "ui/style/SystemFont.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace moorvane {

ErrorBar::ErrorBar(QWidget *parent)
    : QWidget(parent)
    , m_group(new QWidget(this))
    , m_message(new QLabel(m_group))
    , m_dismiss(new PressableButton(this)) {
    const QFont callout = SystemFont::forStyle(TextStyle::callout);
    auto *triangle = new SymbolView(Symbol::exclamationmarkTriangleFill,
                                    SystemFont::pointsOf(TextStyle::callout),
                                    {.rendering = SymbolStyle::Rendering::multicolor}, m_group);
    m_message->setFont(callout);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The triangle and the words are one element to a screen reader: the message.
    m_group->setAccessibleName(QString());
    auto *group = new QHBoxLayout(m_group);
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(8);
    group->addWidget(triangle, 0, Qt::AlignTop);
    group->addWidget(m_message, 1, Qt::AlignTop);

    m_dismiss->setText(QStringLiteral("Dismiss"));
    m_dismiss->setAccessibleName(QStringLiteral("Dismiss"));
    m_dismiss->setStatic(false);
    m_dismiss->setFocusShape(MoorvaneFocusShape::rounded(8));
    m_dismiss->setFont(callout);
    connect(m_dismiss, &QAbstractButton::clicked, this, &ErrorBar::dismissed);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);
    // The message takes all the room up to the button: a wrapping label given no stretch is
    // laid out at its narrowest, a column a few words wide. A short message leaves the room
    // empty after it, where the flexible space would be.
    layout->addWidget(m_group, 1, Qt::AlignTop);
    layout->addWidget(m_dismiss, 0, Qt::AlignTop);
    connect(&StyleEnvironment::instance(), &StyleEnvironment::changed, this,
            &ErrorBar::followAppearance);
    followAppearance();
}

void ErrorBar::followAppearance() {
    QPalette palette = m_dismiss->palette();
    palette.setColor(QPalette::ButtonText,
                     MoorvaneStyle::secondary(StyleEnvironment::instance().colorScheme()));
    m_dismiss->setPalette(palette);
    update();
}

void ErrorBar::setMessage(const QString &message) {
    m_message->setText(message);
    m_group->setAccessibleName(message);
}

QString ErrorBar::message() const {
    return m_message->text();
}

void ErrorBar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), MoorvaneStyle::errorFill(StyleEnvironment::instance().colorScheme()));
}

} // namespace moorvane
