#pragma once

#include <QWidget>

namespace moorvane {

// The settings window: preferences that belong to no one dock.
class SettingsWindow final : public QWidget {
    Q_OBJECT

public:
    explicit SettingsWindow(QWidget *parent = nullptr);

    static constexpr const char *identifier = "settings";
    static constexpr int defaultWidth = 700;
    static constexpr int defaultHeight = 480;
};

} // namespace moorvane
