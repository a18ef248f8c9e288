#pragma once

#include <QObject>
#include <functional>

namespace moorvane {

// Hands word of a change to a handler on a later turn of the event loop, once however many
// times it is told before then: the event that caused the change is dealt with first, and the
// handler may look at the new state without being called again from inside it. Lives and is
// told on one thread (the one it was made on), which is where the handler runs.
class DeferredChangeNotice {
public:
    // Replaces the handler; an empty one stops the calls, including one already queued.
    void setHandler(const std::function<void()> &handler) { m_handler = handler; }
    void post();

    // The object to tie connections to that must end with the notice.
    QObject *context() { return &m_context; }

private:
    void deliver();

    // Queued calls die with it, so none can reach a notice that is gone.
    QObject m_context;
    std::function<void()> m_handler;
    bool m_pending = false;
};

} // namespace moorvane
