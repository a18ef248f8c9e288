#pragma once

// Qt's offscreen platform cannot raise a window, resize it to its hints or make it
// see-through, and says so each time. Widget tests look at what the widgets hold, not at what
// a window manager did, so those notices are noise there.

#include <QString>
#include <QtGlobal>

namespace moorvane::testing {

inline QtMessageHandler &previousMessageHandler() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void quietOffscreenLimits(QtMsgType type, const QMessageLogContext &context,
                                 const QString &message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support"))) {
        return;
    }
    previousMessageHandler()(type, context, message);
}

// Call once, before the first window shows.
inline void silenceOffscreenLimits() {
    previousMessageHandler() = qInstallMessageHandler(quietOffscreenLimits);
}

} // namespace moorvane::testing
