/*
 * Carries out changing commands inside this process. Switches go through DockSwitcher and are
 * awaited on a local event loop, while listing, capturing and importing go straight to
 * DockIntents. A QCoreApplication is made on the first switch if none exists, and it lives as long
 * as this object. Every switch is tagged as coming from the command line.
 */
#include "cli/LocalDockActions.h"

#include "core/switching/DockSwitcher.h"

#include <QEventLoop>

namespace moorvane {

namespace {

// Arguments for the QCoreApplication made on demand. They have static storage because
// QCoreApplication holds on to argc and the argv array for its whole life.
int applicationArgc = 1;
char applicationName[] = "moorvane";
char *applicationArgv[] = {applicationName, nullptr};

constexpr SwitchRequest::Source source = SwitchRequest::Source::commandLine;

} // namespace

LocalDockActions::LocalDockActions(DockLibraryStore &store, DockSwitcher &switcher,
                                   const platform::Workspace &workspace)
    : m_switcher(switcher)
    , m_intents(store, workspace) {}

LocalDockActions::~LocalDockActions() = default;

SwitchOutcome LocalDockActions::switchAndWait(const SwitchRequest &request) {
    if (!QCoreApplication::instance()) {
        m_application = std::make_unique<QCoreApplication>(applicationArgc, applicationArgv);
    }
    std::optional<SwitchOutcome> ended;
    QEventLoop loop;
    // The callback may run before request returns, when a switch ends at once. Then ended is
    // already set and the loop is never started, because a quit sent before exec would not stop a
    // later exec.
    m_switcher.request(request, [&ended, &loop](const SwitchOutcome &outcome) {
        ended = outcome;
        loop.quit();
    });
    if (!ended) {
        loop.exec();
    }
    // An empty failure is returned if the loop came back without the callback having run.
    return ended.value_or(SwitchOutcome::failed({}));
}

StoreResult<QList<DockEntity>> LocalDockActions::docks() {
    return StoreResult<QList<DockEntity>>::success(m_intents.suggestedEntities());
}

SwitchOutcome LocalDockActions::useDock(const QUuid &id) {
    return switchAndWait(SwitchRequest::toDock(id, source));
}

DockReference::Switch LocalDockActions::useDockNamed(const QString &dock) {
    return nameThenUse(dock);
}

SwitchOutcome LocalDockActions::useNextDock() {
    return switchAndWait(SwitchRequest::toNextDock(source));
}

std::optional<SwitchOutcome> LocalDockActions::focusChanged(const std::optional<QUuid> &dock) {
    const SwitchOutcome outcome = switchAndWait(SwitchRequest::focus(dock, source));
    // Nothing to return to, or a dock deleted since: the Dock stays as it is.
    if (!dock && outcome.kind() == SwitchOutcome::Kind::missing) {
        return std::nullopt;
    }
    return outcome;
}

StoreResult<CapturedDock> LocalDockActions::captureDock(const QString &name) {
    return m_intents.captureDock(name);
}

StoreResult<QList<DockEntity>> LocalDockActions::importDocks(const QByteArray &contents,
                                                             const QString &fileName) {
    return m_intents.importDocks(contents, fileName);
}

StoreResult<RestoredBackup> LocalDockActions::restoreBackup(const QString &name) {
    const SwitchOutcome outcome = switchAndWait(SwitchRequest::restore(name, source));
    // An unrecorded outcome is passed on as a success with recorded false, so the command can
    // report it with its own exit status instead of as a plain failure.
    if (!outcome.succeeded() && outcome.kind() != SwitchOutcome::Kind::unrecorded) {
        return StoreResult<RestoredBackup>::failure(outcome.reason());
    }
    return StoreResult<RestoredBackup>::success(
        {outcome.backup(), outcome.dock(), outcome.reason(),
         outcome.kind() != SwitchOutcome::Kind::unrecorded});
}

} // namespace moorvane
