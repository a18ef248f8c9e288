#pragma once

#include <QColor>
#include <QUuid>
#include <QWidget>

class QLabel;

namespace moorvane {

class ColorDot;
class ShortcutRecorder;

namespace platform {
class ShortcutRegistry;
}

// A dock's row among the shortcuts: its colour and name, and the recorder of its shortcut.
class DockShortcutRow final : public QWidget {
    Q_OBJECT

public:
    DockShortcutRow(const QUuid &profileID, platform::ShortcutRegistry &registry,
                    QWidget *parent = nullptr);

    void setDock(const QString &name, const QColor &color);

    QUuid profileID() const { return m_profileID; }
    QString name() const;
    ShortcutRecorder *recorder() const { return m_recorder; }

    static constexpr int recorderWidth = 220;

private:
    QUuid m_profileID;
    ColorDot *m_dot;
    QLabel *m_name;
    ShortcutRecorder *m_recorder;
};

} // namespace moorvane
