#include "platform/linux/desktop/DeferredChangeNotice.h"

namespace moorvane {

void DeferredChangeNotice::post() {
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(
        &m_context, [this] { deliver(); }, Qt::QueuedConnection);
}

void DeferredChangeNotice::deliver() {
    m_pending = false;
    // A copy: the handler may replace itself while it runs.
    const std::function<void()> handler = m_handler;
    if (handler)
        handler();
}

} // namespace moorvane
