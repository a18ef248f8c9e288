#pragma once

#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;

namespace moorvane {

// A row of joined buttons of which exactly one is chosen, named as a whole for a screen
// reader and each by its choice.
class SegmentedPicker final : public QWidget {
    Q_OBJECT

public:
    SegmentedPicker(const QString &name, const QStringList &choices, QWidget *parent = nullptr);

    int selectedIndex() const;
    // Shows the choice without announcing it as the user's.
    void setSelectedIndex(int index);
    QAbstractButton *button(int index) const;

Q_SIGNALS:
    // The user chose another segment.
    void selectedIndexChanged(int index);

private:
    QButtonGroup *m_group;
};

} // namespace moorvane
