// The program inside every sample application bundle: it finds out which application it is
// from the bundle it runs in, shows a window with what it was asked to open, and ends on
// SIGTERM, as Moorvane asks applications to quit.

#include "platform/linux/system/BundleLocator.h"
#include "platform/linux/system/LinuxBundleInspector.h"
#include "sample/SampleAppWindow.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);

    QString name = QCoreApplication::applicationName();
    QIcon icon;
    if (const std::optional<moorvane::BundleLocator::Bundle> bundle =
            moorvane::BundleLocator().enclosingBundle(QCoreApplication::applicationFilePath())) {
        name = bundle->info.displayName().value_or(bundle->info.bundleName().value_or(name));
        if (const std::optional<QString> iconFile =
                moorvane::LinuxBundleInspector().iconFile(bundle->path)) {
            icon = QIcon(*iconFile);
        }
    }
    QApplication::setApplicationName(name);
    // Only the one file or address Moorvane or the Dock hands over; never opened or run.
    const QStringList arguments = QCoreApplication::arguments();
    const QString openedItem = arguments.size() > 1 ? arguments.at(1) : QString();
    std::printf("%s is running%s\n", name.toLocal8Bit().constData(),
                openedItem.isEmpty()
                    ? ""
                    : QStringLiteral(", opened %1").arg(openedItem).toLocal8Bit().constData());
    std::fflush(stdout);

    moorvane::sample::SampleAppWindow window(name, icon, openedItem);
    window.show();
    return QApplication::exec();
}
