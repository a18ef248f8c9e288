#pragma once

#include "platform/InstalledApp.h"
#include "ui/style/PressableButton.h"

#include <QIcon>
#include <optional>

namespace moorvane {

// One application in the add-application list: its icon and its name, the whole row one
// button. The icon is asked for when the row is first drawn, so a long list does not read
// every icon before it shows.
class InstalledAppRow final : public PressableButton {
    Q_OBJECT

public:
    InstalledAppRow(const platform::InstalledApp &app, QWidget *parent = nullptr);

    const platform::InstalledApp &app() const { return m_app; }

    QSize sizeHint() const override;

    static constexpr int iconSide = 32;
    static constexpr int iconToName = 10;
    static constexpr int verticalPadding = 4;

protected:
    void paintLabel(QPainter &painter, const QRectF &rect) override;

private:
    const QIcon &icon();

    platform::InstalledApp m_app;
    std::optional<QIcon> m_icon;
};

} // namespace moorvane
