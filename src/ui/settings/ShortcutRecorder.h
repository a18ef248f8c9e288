#pragma once

#include <QString>
#include <QWidget>

class QKeySequenceEdit;
class QLabel;
class QToolButton;

namespace moorvane {

namespace platform {
class ShortcutRegistry;
}

// Records the key combination of one global shortcut: it shows the combination recorded for
// the name, takes the first combination the user types in its place, and says why when the
// registry refuses it, showing the previous one again. Escape cancels a recording; Backspace,
// Delete or the clear button forget the combination. Disabled, with the reason, in a session
// without global shortcuts. The registry must outlive the recorder.
class ShortcutRecorder final : public QWidget {
    Q_OBJECT

public:
    ShortcutRecorder(const QString &name, platform::ShortcutRegistry &registry,
                     QWidget *parent = nullptr);

    // What a screen reader calls the field, e.g. "Shortcut for Work".
    void setAccessibleLabel(const QString &label);
    // Shows the registry's combination again, for when something else changed it.
    void refresh();

    QString name() const { return m_name; }
    // Whether it takes the next combination typed: its field has its window's focus.
    bool isRecording() const;
    // Whether any recorder on screen is recording. Shortcuts are not shown elsewhere then, so
    // the one being typed is not mistaken for one already in use.
    static bool isAnyRecording();
    // Why the last combination typed was refused; empty after one was recorded.
    QString message() const;

Q_SIGNALS:
    // A new combination was recorded for the name, or it was cleared (empty).
    void keyCombinationChanged(const QString &combination);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void takeTyped();
    void record(const QString &combination);
    void cancel();
    void showMessage(const QString &message);

    QString m_name;
    platform::ShortcutRegistry &m_registry;
    QKeySequenceEdit *m_edit;
    QToolButton *m_clear;
    QLabel *m_message;
};

} // namespace moorvane
