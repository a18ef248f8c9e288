#pragma once

#include <QPointer>
#include <QWidget>

namespace moorvane {

// Asks whether using a dock may quit the applications that are not in it.
class QuitOthersAlert {
public:
    explicit QuitOthersAlert(QWidget *parent = nullptr);

    // Blocks until the user answers; true only for "Turn On".
    bool ask() const;

private:
    QPointer<QWidget> m_parent;
};

} // namespace moorvane
