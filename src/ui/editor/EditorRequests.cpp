/*
 * Each request flag goes through set(), so its change signal fires only when the flag really
 * flips.
 */
#include "ui/editor/EditorRequests.h"

namespace moorvane {

// Taking the signal as a member pointer lets one helper serve all four flags. Raising a request
// that is already raised emits nothing.
void EditorRequests::set(bool &field, bool value, void (EditorRequests::*changed)()) {
    if (field == value) {
        return;
    }
    field = value;
    Q_EMIT(this->*changed)();
}

void EditorRequests::setWantsNewDockName(bool wants) {
    set(m_newDockName, wants, &EditorRequests::wantsNewDockNameChanged);
}

void EditorRequests::setWantsAddApp(bool wants) {
    set(m_addApp, wants, &EditorRequests::wantsAddAppChanged);
}

void EditorRequests::setWantsAddLink(bool wants) {
    set(m_addLink, wants, &EditorRequests::wantsAddLinkChanged);
}

void EditorRequests::setWantsAppearance(bool wants) {
    set(m_appearance, wants, &EditorRequests::wantsAppearanceChanged);
}

} // namespace moorvane
