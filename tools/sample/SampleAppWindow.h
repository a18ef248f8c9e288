#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>

namespace moorvane::sample {

// The one window of a sample application: its icon, its name and what it was asked to open,
// so that what the Dock or Moorvane started can be seen at a glance.
class SampleAppWindow final : public QWidget {
    Q_OBJECT

public:
    SampleAppWindow(const QString &name, const QIcon &icon, const QString &openedItem,
                    QWidget *parent = nullptr);
};

} // namespace moorvane::sample
