#include "core/automation/DockIntentError.h"

#include "core/store/StoreMessages.h"

namespace moorvane {

DockIntentError::DockIntentError(Kind kind, const QString &message)
    : m_kind(kind)
    , m_message(message) {}

DockIntentError DockIntentError::failed(const QString &message) {
    return {Kind::failed, message};
}

DockIntentError DockIntentError::missing() {
    return {Kind::missing, {}};
}

QString DockIntentError::text() const {
    switch (m_kind) {
    case Kind::failed:
        return QStringLiteral("Moorvane could not apply this dock. ") + m_message;
    case Kind::missing:
        return StoreMessages::missingDock;
    }
    return {};
}

} // namespace moorvane
