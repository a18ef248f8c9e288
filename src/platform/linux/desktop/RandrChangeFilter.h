#pragma once

#include <QAbstractNativeEventFilter>
#include <functional>
#include <memory>

struct xcb_connection_t;

namespace moorvane {

// Hears the X server's own RandR notices (outputs connected or unplugged, a monitor's EDID
// replaced, screens resized) on Qt's connection. Qt's screen signals miss a change that keeps
// the geometry: swapping the only monitor for another of the same size turns the screen into
// a placeholder and back without screenAdded or screenRemoved.
class RandrChangeFilter final : public QAbstractNativeEventFilter {
public:
    // None without an X server offering RandR.
    static std::unique_ptr<RandrChangeFilter> install(xcb_connection_t *connection,
                                                      const std::function<void()> &changed);
    ~RandrChangeFilter() override;

    RandrChangeFilter(const RandrChangeFilter &) = delete;
    RandrChangeFilter &operator=(const RandrChangeFilter &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    RandrChangeFilter(unsigned firstEvent, const std::function<void()> &changed);

    unsigned m_firstEvent;
    std::function<void()> m_changed;
};

} // namespace moorvane
