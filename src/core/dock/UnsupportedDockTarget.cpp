/*
 * Stands in as the dock target when no supported dock is found. Every read is empty and every
 * write fails with problem().
 */
#include "core/dock/UnsupportedDockTarget.h"

#include "core/signature/DockLayout.h"

namespace moorvane {

QString UnsupportedDockTarget::problem() {
    return QStringLiteral(
        "No supported dock found on this desktop. Moorvane drives the GNOME Shell's dash, Dash "
        "to Dock and Ubuntu Dock, and the Mac's Dock through its preference file "
        "(MOORVANE_DOCK_PLIST).");
}

DockTarget::Capabilities UnsupportedDockTarget::capabilities() const {
    return {Effect::live, {}, {}, false};
}

QString UnsupportedDockTarget::readProblem() const {
    return problem();
}

QString UnsupportedDockTarget::readSignature() const {
    // The signature of an empty layout, which agrees with the empty reads above.
    return DockLayout::signature(QList<DockItem>{}, QList<DockOtherItem>{});
}

} // namespace moorvane
