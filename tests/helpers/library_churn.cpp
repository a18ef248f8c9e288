// Changes a library without end, as a person using Moorvane would, for the test that kills it
// at random moments: new docks, edits, imports and switches, each saved by the real store
// over fake Dock services. Usage: library_churn BASE_FOLDER JOURNAL SEED
//
// Around every change it appends to JOURNAL: "saving" before, then "saved HASH" with the
// SHA-256 of library.json as the change left it. A process killed between the two was saving;
// one killed after the second line had saved nothing it did not record.

#include "core/dock/DockApplicator.h"
#include "core/dock/PreferenceFileDockTarget.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "core/store/SupportFolder.h"
#include "core/switching/DockSwitcher.h"
#include "fakes/FakeBundleInspector.h"
#include "fakes/FakeDockPreferenceDomain.h"
#include "fakes/FakeProcessRunner.h"
#include "fakes/FakeWorkspace.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QTimer>
#include <cstdio>
#include <functional>

using namespace moorvane;

namespace {

QByteArray hashOf(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArrayLiteral("missing");
    }
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

// Unbuffered, so that each line is in the file the moment the call returns.
void record(QFile &journal, const QByteArray &line) {
    journal.write(line + '\n');
    journal.flush();
}

// Makes one change, and calls done once it is over: at once, or when a switch has ended.
void change(DockDraft &draft, DockSwitcher &switcher, QRandomGenerator &random,
            const QString &importFile, const std::function<void()> &done) {
    DockLibraryStore &store = draft.library();
    const QList<DockProfile> docks = store.library().profiles;
    const int kind = random.bounded(5);
    // Keeps the library small, so that each save is quick and kills land in all of it.
    if (docks.size() >= 8 && kind < 2) {
        draft.select(docks.first().id);
        draft.deleteSelectedDock();
        done();
        return;
    }
    switch (kind) {
    case 0:
        draft.createDock(QStringLiteral("Dock %1").arg(random.bounded(1000)));
        break;
    case 1:
        store.importFrom(importFile);
        break;
    case 2:
        draft.select(docks.at(random.bounded(docks.size())).id);
        draft.rename(QStringLiteral("Renamed %1").arg(random.bounded(1000)));
        draft.addSpacer();
        draft.save();
        break;
    default:
        // A switch is a job that goes on in the event loop: the next change waits for it.
        switcher.request(SwitchRequest::toDock(docks.at(random.bounded(docks.size())).id,
                                               SwitchRequest::Source::window),
                         [done](const SwitchOutcome &) { done(); });
        return;
    }
    done();
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4) {
        std::fputs("usage: library_churn BASE_FOLDER JOURNAL SEED\n", stderr);
        return 2;
    }
    const QString base = arguments.at(1);
    QFile journal(arguments.at(2));
    if (!journal.open(QIODevice::Append | QIODevice::Unbuffered)) {
        return 1;
    }
    QRandomGenerator random(arguments.at(3).toUInt());

    fakes::FakeDockPreferenceDomain domain;
    if (!domain.loadFile(QStringLiteral(MOORVANE_REAL_DOCKS "/mac-dock-2.plist"))) {
        return 1;
    }
    fakes::FakeBundleInspector bundles;
    fakes::FakeWorkspace workspace;
    fakes::FakeProcessRunner processes;
    DockApplicator applicator(domain, bundles, workspace, processes);
    const QString library =
        SupportFolder::pathIn(base) + QLatin1Char('/') + SupportFolder::libraryFileName;

    // Starting saves the library too.
    record(journal, "saving");
    PreferenceFileDockTarget target(applicator);
    DockLibraryStore store(target, DockLibraryStore::Options{base, {}});
    DockDraft draft(store);
    DockSwitcher switcher(draft, target, nullptr);
    record(journal, "saved " + hashOf(library));
    const QString importFile = base + QStringLiteral("/import.json");
    draft.exportSelectedDock(importFile);
    // Tells the test that start-up is over, so that most kills land in the changes.
    std::fputs("ready\n", stdout);
    std::fflush(stdout);

    std::function<void()> next;
    next = [&] {
        record(journal, "saving");
        change(draft, switcher, random, importFile, [&] {
            record(journal, "saved " + hashOf(library));
            // From the event loop, not from inside the change that just ended.
            QTimer::singleShot(0, &application, next);
        });
    };
    QTimer::singleShot(0, &application, next);
    return application.exec();
}
