/*
 * Works out a SwitchPreviewReport for one dock without writing anything. preview() runs the
 * switch's checks in its order: an unknown id gives nothing, an unreadable target gives a refusal,
 * and a dock already shown is only marked. Only after these does previewWrite() sort each tile
 * through the target's capabilities and asHeld(). It then compares what would be written with what
 * the target reads now, compares the Dock settings, and takes the quit and open plan from
 * SwitchActions::plan().
 */
#include "core/switching/SwitchPreview.h"

#include "core/dock/DockTarget.h"
#include "core/dock/MissingApplications.h"
#include "core/model/DockLibrary.h"
#include "core/switching/SwitchActions.h"
#include "core/switching/SwitchOutcome.h"

namespace moorvane {

namespace {

using Side = SwitchPreviewReport::Side;

// Each tile becomes its layout signature and title, so TileChanges can match tiles by signature
// and name them by title; the same template serves applications and other tiles.
template <typename Item> QList<TileChanges::Entry> entriesOf(const QList<Item> &items) {
    QList<TileChanges::Entry> entries;
    entries.reserve(items.size());
    for (const Item &item : items) {
        entries.append({item.layoutSignature(), item.title()});
    }
    return entries;
}

// Integers and reals both become doubles, so 3 and 3.0 compare equal. Any other node type becomes
// a null value, so two such values never count as a change.
QJsonValue jsonOf(const PlistValue &value) {
    const PlistNode node = value.node();
    switch (node.type()) {
    case PlistNode::Type::boolean:
        return node.toBool().value_or(false);
    case PlistNode::Type::integer:
    case PlistNode::Type::real:
        return node.toReal().value_or(0.0);
    case PlistNode::Type::string:
        return node.toString().value_or(QString());
    default:
        return QJsonValue();
    }
}

// Compared as the Dock reads them, missing values as its defaults: a setting written with the
// value the Dock already uses changes nothing the user sees.
QList<SwitchPreviewReport::SettingChange>
settingChanges(const DockTarget &target, const DockAppearance &now, const DockAppearance &then) {
    const QList<QPair<QString, PlistValue>> before = target.settingValues(now);
    const QList<QPair<QString, PlistValue>> after = target.settingValues(then);
    QList<SwitchPreviewReport::SettingChange> changes;
    // Reads before[i] by after's index, so settingValues() must list the same keys in the same
    // order for any appearance. Only keys whose values differ are kept, e.g. a size going from 48
    // to 64.
    for (qsizetype i = 0; i < after.size(); ++i) {
        const QJsonValue from = jsonOf(before[i].second);
        const QJsonValue to = jsonOf(after[i].second);
        if (from != to) {
            changes.append({after[i].first, from, to});
        }
    }
    return changes;
}

} // namespace

SwitchPreview::SwitchPreview(const DockTarget &target, const platform::Workspace &workspace)
    : m_target(target)
    , m_workspace(workspace) {}

std::optional<SwitchPreviewReport> SwitchPreview::preview(const DockLibrary &library,
                                                          const QUuid &profileID) const {
    const std::optional<DockProfile> dock = library.profile(profileID);
    if (!dock) {
        return std::nullopt;
    }
    // The switch's own refusal, in its words: a dock that cannot be read is not written.
    if (const QString problem = m_target.readProblem(); !problem.isEmpty()) {
        // The refusal report carries only the id, name and sentence; every other field stays at
        // its default.
        SwitchPreviewReport report;
        report.dockID = dock->id;
        report.dockName = dock->name;
        report.refusal =
            SwitchOutcome::failed(SwitchOutcome::unreadableDockMessage(problem)).message();
        return report;
    }
    // The switcher's own test: a dock the Dock shows already is not written again.
    if (library.isOnDock(profileID, m_target.readSignature())) {
        SwitchPreviewReport report;
        report.dockID = dock->id;
        report.dockName = dock->name;
        report.alreadyOnDock = true;
        // Set here too, so the report still says the documents side is left alone.
        report.keepsOthers = !dock->otherItems.has_value();
        return report;
    }
    return previewWrite(library, *dock);
}

std::optional<SwitchPreviewReport> SwitchPreview::previewNext(const DockLibrary &library) const {
    // Nothing is returned when the library has no dock after the active one.
    const std::optional<DockProfile> next = library.profileAfter(library.activeProfileID);
    if (!next) {
        return std::nullopt;
    }
    return preview(library, next->id);
}

SwitchPreviewReport SwitchPreview::previewWrite(const DockLibrary &library,
                                                const DockProfile &dock) const {
    SwitchPreviewReport report;
    report.dockID = dock.id;
    report.dockName = dock.name;
    const platform::Workspace &workspace = m_workspace;

    const DockTarget::Capabilities capabilities = m_target.capabilities();
    QList<DockItem> heldApps;
    // A tile the target cannot show goes to notShown, one asHeld() turns into a tile is written,
    // and one it returns none for goes to leftOut.
    for (const DockItem &item : dock.items) {
        if (!capabilities.holds(item)) {
            report.notShown.append({Side::applications, item.title(), item.bundleIdentifier});
        } else if (std::optional<DockItem> held = m_target.asHeld(item)) {
            heldApps.append(std::move(*held));
            // The stored tile is checked, not the held copy.
            if (MissingApplications::isMissing(workspace, item)) {
                report.missingApplications.append(item);
            }
        } else {
            report.leftOut.append({Side::applications, item.title(), item.bundleIdentifier});
        }
    }
    // The target's current tiles are compared with the held ones, the tiles the write would
    // actually contain.
    report.applications =
        TileChanges::between(entriesOf(m_target.readItems()), entriesOf(heldApps));

    // Without its own other tiles the dock keeps the Dock's, and others stays empty.
    report.keepsOthers = !dock.otherItems.has_value();
    if (dock.otherItems) {
        QList<DockOtherItem> heldOthers;
        for (const DockOtherItem &item : *dock.otherItems) {
            if (!capabilities.holds(item)) {
                report.notShown.append({Side::others, item.title(), std::nullopt});
            } else if (std::optional<DockOtherItem> held = m_target.asHeld(item)) {
                heldOthers.append(std::move(*held));
            } else {
                report.leftOut.append({Side::others, item.title(), std::nullopt});
            }
        }
        report.others =
            TileChanges::between(entriesOf(m_target.readOthers()), entriesOf(heldOthers));
    }

    // Settings are compared only for an appearance that exists and is enabled; otherwise both
    // lists stay empty.
    if (dock.appearance && dock.appearance->isEnabled) {
        report.settings = settingChanges(m_target, m_target.readAppearance(), *dock.appearance);
        report.settingsNotShown = capabilities.lackedSettings;
    }

    // The plan takes all of the dock's stored tiles, including those not shown or left out, and
    // treats a quit setting that is absent as off.
    report.actions =
        SwitchActions::plan(workspace, dock.items, dock.quitOthersOnSwitch.value_or(false),
                            library.alwaysKeepOpen.value_or(QList<KeepOpenApp>{}));
    return report;
}

} // namespace moorvane
