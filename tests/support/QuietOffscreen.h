#pragma once

// Qt's offscreen platform, which the tests show their windows on, cannot raise a window,
// resize it to its hints, grab the keyboard or make it see-through, and says so each time;
// its tray icon looks for a signal only the X11 platform has. Tests look at what the widgets
// hold, not at what a window manager did, so those notices are noise there. Every other
// message goes on to QtTest's log as before.

#include <QString>
#include <QtGlobal>

namespace moorvane::testing {

inline QtMessageHandler &previousMessageHandler() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline bool isOffscreenLimitNotice(QtMsgType type, const QString &message) {
    return type == QtWarningMsg &&
           (message.startsWith(QLatin1String("This plugin does not support")) ||
            message ==
                QLatin1String("QObject::connect: No such signal "
                              "QPlatformNativeInterface::systemTrayWindowChanged(QScreen*)"));
}

inline void quietOffscreenLimits(QtMsgType type, const QMessageLogContext &context,
                                 const QString &message) {
    if (!isOffscreenLimitNotice(type, message)) {
        previousMessageHandler()(type, context, message);
    }
}

// Once QtTest logs the messages; every test program does it as it starts a test class.
inline void silenceOffscreenLimits() {
    const QtMessageHandler previous = qInstallMessageHandler(quietOffscreenLimits);
    if (previous != quietOffscreenLimits) {
        previousMessageHandler() = previous;
    }
}

} // namespace moorvane::testing
