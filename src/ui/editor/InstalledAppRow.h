#pragma once

#include "platform/InstalledApp.h"
#include "ui/style/PressableButton.h"

namespace moorvane {

class AppIconService;

// One application in the add-application list: its icon and its name, the whole row one
// button. The icon is asked for when the row is first drawn, so a long list does not read
// every icon before it shows, and drawn again when it arrives. Without an icon service the
// row draws no icon.
class InstalledAppRow final : public PressableButton {
    Q_OBJECT

public:
    InstalledAppRow(const platform::InstalledApp &app, AppIconService *icons,
                    QWidget *parent = nullptr);

    const platform::InstalledApp &app() const { return m_app; }

    QSize sizeHint() const override;

    static constexpr int iconSide = 32;
    static constexpr int iconToName = 10;
    static constexpr int verticalPadding = 4;

protected:
    void paintLabel(QPainter &painter, const QRectF &rect) override;

private:
    platform::InstalledApp m_app;
    AppIconService *m_icons;
};

} // namespace moorvane
