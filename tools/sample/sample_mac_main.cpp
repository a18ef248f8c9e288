// Makes the sample Mac that `make run` works on, or mends it: sample applications with icons
// drawn here, a home folder, the Dock's preference file and the docks to import.

#include "sample/SampleMac.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char *argv[]) {
    // Icons are drawn into images: no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("moorvane-sample-mac"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Makes or mends the sample Mac in FOLDER."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("FOLDER"), QStringLiteral("The sample's folder."));
    parser.process(application);
    if (parser.positionalArguments().size() != 1) {
        parser.showHelp(2);
    }

    // The sample applications' program is built beside this one.
    const moorvane::sample::SampleMac mac(parser.positionalArguments().constFirst(),
                                          QCoreApplication::applicationDirPath() +
                                              QStringLiteral("/sample-app"));
    QStringList notes;
    QString error;
    if (!mac.make(&notes, &error)) {
        std::fprintf(stderr, "moorvane-sample-mac: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    for (const QString &note : notes) {
        std::printf("%s\n", note.toLocal8Bit().constData());
    }
    return 0;
}
