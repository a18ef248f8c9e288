#include "ui/settings/ShortcutRecorder.h"

#include "platform/ShortcutRegistry.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/SystemFont.h"
#include "ui/style/ThemedColor.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

namespace moorvane {

namespace {

QKeySequence sequenceOf(const QString &portable) {
    return QKeySequence::fromString(portable, QKeySequence::PortableText);
}

bool isBare(const QKeyEvent &event, Qt::Key key) {
    return event.key() == key &&
           (event.modifiers() & ~Qt::KeypadModifier) == Qt::KeyboardModifiers();
}

// A modifier alone completes nothing: the edit waits for the key that goes with it.
bool isModifier(int key) {
    switch (key) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

} // namespace

ShortcutRecorder::ShortcutRecorder(const QString &name, platform::ShortcutRegistry &registry,
                                   QWidget *parent)
    : QWidget(parent)
    , m_name(name)
    , m_registry(registry)
    , m_edit(new QKeySequenceEdit(this))
    , m_clear(new QToolButton(this))
    , m_message(new QLabel(this)) {
    m_edit->setAccessibleName(QStringLiteral("Shortcut"));
    m_edit->setToolTip(
        QStringLiteral("Type the key combination. Escape cancels; Backspace clears it."));
    m_edit->installEventFilter(this);

    const QIcon clearIcon = QIcon::fromTheme(QStringLiteral("edit-clear"));
    if (clearIcon.isNull()) {
        m_clear->setText(QStringLiteral("Clear"));
    } else {
        m_clear->setIcon(clearIcon);
    }
    m_clear->setAccessibleName(QStringLiteral("Clear shortcut"));
    m_clear->setToolTip(QStringLiteral("Clear shortcut"));
    connect(m_clear, &QToolButton::clicked, this, [this] { record(QString()); });

    // Read out as text: a reason may quote what the user typed.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    // A warning, smaller than the field, in the appearance of the moment.
    m_message->setFont(SystemFont::forStyle(TextStyle::callout));
    const auto tintMessage = [this] {
        QPalette palette = m_message->palette();
        palette.setColor(QPalette::WindowText, ThemedColor::system(SystemColor::orange).resolved());
        m_message->setPalette(palette);
    };
    tintMessage();
    connect(&StyleEnvironment::instance(), &StyleEnvironment::changed, m_message, tintMessage);
    m_message->setAccessibleName(QStringLiteral("Shortcut problem"));
    m_message->hide();

    auto *field = new QHBoxLayout;
    field->setContentsMargins(0, 0, 0, 0);
    field->addWidget(m_edit, 1);
    field->addWidget(m_clear);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(field);
    layout->addWidget(m_message);
    setFocusProxy(m_edit);
    // A compound control, as Qt's own: Tab treats it as one stop wherever it is moved to.
    setFocusPolicy(m_edit->focusPolicy());

    refresh();
}

void ShortcutRecorder::setAccessibleLabel(const QString &label) {
    m_edit->setAccessibleName(label);
}

void ShortcutRecorder::refresh() {
    const QString combination = m_registry.keyCombination(m_name);
    // Also ends a recording half done: the edit starts afresh with the next key.
    m_edit->setKeySequence(sequenceOf(combination));
    const bool available = m_registry.isAvailable();
    m_edit->setEnabled(available);
    m_clear->setEnabled(available && !combination.isEmpty());
    if (!available) {
        showMessage(m_registry.unavailableReason());
    } else if (message().isEmpty()) {
        // A combination recorded but not working (taken by another program before Moorvane
        // started) says so, unless a refusal of what was just typed is being shown.
        showMessage(m_registry.keyCombinationProblem(m_name));
    }
}

QString ShortcutRecorder::message() const {
    return m_message->isHidden() ? QString() : m_message->text();
}

bool ShortcutRecorder::isRecording() const {
    // The window's own focus, not the application's: a menu opened from the tray takes the
    // keyboard without ending the recording.
    const QWidget *focus = window()->focusWidget();
    return isVisible() && focus && (focus == m_edit || m_edit->isAncestorOf(focus));
}

bool ShortcutRecorder::isAnyRecording() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](QWidget *window) {
        QList<ShortcutRecorder *> recorders = window->findChildren<ShortcutRecorder *>();
        if (auto *itself = qobject_cast<ShortcutRecorder *>(window)) {
            recorders.append(itself);
        }
        return std::any_of(
            recorders.cbegin(), recorders.cend(),
            [](const ShortcutRecorder *recorder) { return recorder->isRecording(); });
    });
}

bool ShortcutRecorder::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_edit) {
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        if (isBare(key, Qt::Key_Escape)) {
            cancel();
            return true;
        }
        if (isBare(key, Qt::Key_Backspace) || isBare(key, Qt::Key_Delete)) {
            record(QString());
            return true;
        }
        if (!isModifier(key.key())) {
            // Once the edit has taken the key in, the combination is recorded at once rather
            // than a second after the keys go up, as the edit would wait for another chord:
            // a shortcut here is one chord, never a sequence.
            QMetaObject::invokeMethod(this, &ShortcutRecorder::takeTyped, Qt::QueuedConnection);
        }
    } else if (event->type() == QEvent::FocusOut) {
        // A recording left half done (a modifier held, then gone elsewhere) records nothing.
        refresh();
    }
    return QWidget::eventFilter(watched, event);
}

void ShortcutRecorder::takeTyped() {
    const QKeySequence typed = m_edit->keySequence();
    if (typed.isEmpty()) {
        return;
    }
    const QString combination = QKeySequence(typed[0]).toString(QKeySequence::PortableText);
    if (combination == m_registry.keyCombination(m_name)) {
        showMessage(QString());
        refresh();
        return;
    }
    record(combination);
}

void ShortcutRecorder::record(const QString &combination) {
    const QString before = m_registry.keyCombination(m_name);
    const platform::ShortcutRegistry::Recording recording =
        m_registry.recordKeyCombination(m_name, combination);
    showMessage(recording.isRecorded() ? QString() : recording.reason);
    refresh();
    const QString after = m_registry.keyCombination(m_name);
    if (after != before) {
        Q_EMIT keyCombinationChanged(after);
    }
}

void ShortcutRecorder::cancel() {
    refresh();
    // A second Escape reaches the window, to close it.
    m_edit->clearFocus();
}

void ShortcutRecorder::showMessage(const QString &message) {
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
    m_edit->setAccessibleDescription(message);
}

} // namespace moorvane
