/*
 * One function-local instance relays every post as its posted signal.
 */
#include "app/OpenEditorNotification.h"

namespace moorvane {

OpenEditorNotification &OpenEditorNotification::center() {
    static OpenEditorNotification center;
    return center;
}

void OpenEditorNotification::post() {
    Q_EMIT center().posted();
}

} // namespace moorvane
