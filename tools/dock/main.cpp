// The stand-in Dock: reads the Dock's preference file once, prints what it shows as one line
// and draws it until it is ended, as `killall Dock` ends the Dock on a Mac.

#include "dock/DockLayoutLine.h"
#include "dock/DockPreferencesReader.h"
#include "dock/DockWindow.h"
#include "platform/linux/desktop/LinuxAccessibilitySettings.h"
#include "platform/linux/system/LinuxBundleInspector.h"
#include "platform/linux/system/LinuxWorkspace.h"
#include "platform/linux/system/PlatformPaths.h"
#include "ui/icons/AppIconService.h"
#include "ui/style/StyleEnvironment.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[]) {
    // Without a display the printed line is all there is to see.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dock"));

    moorvane::LinuxBundleInspector bundles;
    moorvane::LinuxWorkspace workspace;
    const moorvane::standin::StandInLayout layout =
        moorvane::standin::DockPreferencesReader(bundles, workspace)
            .read(moorvane::PlatformPaths::dockPreferencesPath());
    if (!layout.problem.isEmpty()) {
        std::fprintf(stderr, "Dock: %s\n", layout.problem.toLocal8Bit().constData());
    }
    std::printf("%s\n", moorvane::standin::DockLayoutLine::of(layout).toLocal8Bit().constData());
    std::fflush(stdout);

    moorvane::LinuxAccessibilitySettings desktop;
    const moorvane::StyleEnvironment::Attachment attachment(&desktop, nullptr);
    moorvane::AppIconService icons(workspace, bundles);
    moorvane::standin::DockWindow window(layout, icons, workspace);
    window.show();
    return QApplication::exec();
}
