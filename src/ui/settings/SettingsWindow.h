#pragma once

#include "ui/settings/SettingsServices.h"

#include <QWidget>

namespace moorvane {

class SettingsView;

// The settings window: preferences that belong to no one dock. What it shows is read again
// each time it comes on screen.
class SettingsWindow final : public QWidget {
    Q_OBJECT

public:
    explicit SettingsWindow(const SettingsServices &services, QWidget *parent = nullptr);

    SettingsView *view() const { return m_view; }

    static constexpr int defaultWidth = 700;
    static constexpr int defaultHeight = 480;

protected:
    void showEvent(QShowEvent *event) override;

private:
    SettingsView *m_view;
};

} // namespace moorvane
