#pragma once

// Docks of many tiles for the window benchmarks, whose applications live under one folder.

#include "core/json/LibraryCodec.h"
#include "core/model/DockLibrary.h"
#include "core/model/DockProfile.h"
#include "fakes/FakeWorkspace.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QUuid>

namespace moorvane::bench {

// `tiles` tiles, every tenth a spacer, the others applications at `applications`/<name><i>.app.
inline DockProfile dockOf(const QString &name, int tiles, const QString &applications) {
    QList<DockItem> items;
    for (int i = 0; i < tiles; ++i) {
        const QString app = name + QString::number(i);
        items.append(
            i % 10 == 9 ? DockItem::spacer(QUuid::createUuid())
                        : DockItem::application(
                              QUuid::createUuid(), QStringLiteral("bench.") + app,
                              applications + QLatin1Char('/') + app + QStringLiteral(".app"), app));
    }
    const QDateTime made = QDateTime::currentDateTimeUtc();
    return DockProfile{QUuid::createUuid(),
                       name,
                       ProfileColor{QStringLiteral("FF9F0A")},
                       items,
                       QList<DockOtherItem>{},
                       std::nullopt,
                       std::nullopt,
                       made,
                       made};
}

// Makes every application of the docks exist, as a folder the workspace knows by identifier.
inline void installApplications(fakes::FakeWorkspace &workspace, const QList<DockProfile> &docks) {
    for (const DockProfile &dock : docks) {
        for (const DockItem &item : dock.items) {
            if (item.bookmarkPath) {
                QDir().mkpath(*item.bookmarkPath);
                workspace.install(*item.bundleIdentifier, *item.bookmarkPath);
            }
        }
    }
}

// The library a store under `base` starts on: the docks, the first one active.
inline void writeLibrary(const QString &base, const QList<DockProfile> &docks) {
    QDir().mkpath(base + QStringLiteral("/Moorvane"));
    QFile library(base + QStringLiteral("/Moorvane/library.json"));
    library.open(QIODevice::WriteOnly);
    library.write(LibraryCodec::encode(
        DockLibrary(docks, docks.first().id, docks.first().layoutSignature(), std::nullopt)));
}

} // namespace moorvane::bench

// The main of a benchmark that draws widgets, offscreen.
#define MOORVANE_WIDGET_BENCHMARK_MAIN()                                                           \
    int main(int argc, char **argv) {                                                              \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                   \
        QApplication application(argc, argv);                                                      \
        benchmark::Initialize(&argc, argv);                                                        \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) {                                  \
            return 1;                                                                              \
        }                                                                                          \
        benchmark::RunSpecifiedBenchmarks();                                                       \
        benchmark::Shutdown();                                                                     \
        return 0;                                                                                  \
    }
