#include "app/RunningApplication.h"
#include "app/TerminationSignals.h"

#include <QApplication>
#include <cstdio>

namespace {

QtMessageHandler offscreenDefaultHandler = nullptr;

void quietOffscreenLimits(QtMsgType type, const QMessageLogContext &context,
                          const QString &message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support"))) {
        return;
    }
    offscreenDefaultHandler(type, context, message);
}

} // namespace

int main(int argc, char *argv[]) {
    // With no display at all (a server, an ssh session) the shortcuts and the notice have
    // nowhere to go, but the automation and the display rules still work.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        // Nothing is on screen to raise or resize, and the offscreen platform says so for
        // every window: lines that only bury what Moorvane itself has to say.
        offscreenDefaultHandler = qInstallMessageHandler(quietOffscreenLimits);
    }
    QApplication::setApplicationName(QStringLiteral("Moorvane"));
    // A tray application: closing its last window does not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    moorvane::TerminationSignals termination;
    QObject::connect(&termination, &moorvane::TerminationSignals::terminationRequested,
                     &application, &QCoreApplication::quit);

    moorvane::RunningApplication running;
    QObject::connect(&running, &moorvane::RunningApplication::quitRequested, &application,
                     &QCoreApplication::quit);

    QString notes;
    const moorvane::RunningApplication::Start start =
        running.start(&notes, moorvane::ApplicationShell::launchOf(QCoreApplication::arguments()));
    for (const QString &line : notes.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        std::fprintf(stderr, "moorvane: %s\n", line.toLocal8Bit().constData());
    }
    switch (start) {
    case moorvane::RunningApplication::Start::handedOver:
        return 0;
    case moorvane::RunningApplication::Start::refused:
        return 1;
    case moorvane::RunningApplication::Start::running:
        break;
    }
    // The library is saved after every change, so leaving the loop leaves nothing unsaved.
    return QApplication::exec();
}
