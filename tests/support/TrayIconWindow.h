#pragma once

// The window Qt itself shows for a tray icon on X11 when no status-notifier host answers: a
// top-level widget of its own class, which the tray embeds. Built here the way Qt builds it,
// so that the shell's window tests meet it as they do on a real desktop.

#include <QWidget>
#include <memory>

namespace moorvane::testing {

inline std::unique_ptr<QWidget> x11TrayIconWindow() {
    auto window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint |
                                                         Qt::BypassWindowManagerHint);
    window->setObjectName(QStringLiteral("QSystemTrayIconSys"));
    window->setAttribute(Qt::WA_AlwaysShowToolTips, true);
    window->setAttribute(Qt::WA_QuitOnClose, false);
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setMinimumSize(22, 22);
    return window;
}

} // namespace moorvane::testing
