#pragma once

#include "platform/DisplaySource.h"
#include "platform/linux/desktop/DeferredChangeNotice.h"
#include "platform/linux/desktop/RandrChangeFilter.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <optional>

class QScreen;

namespace moorvane {

// The application's screens (QGuiApplication::screens()), identified by their monitors' EDID
// where the X server's RandR outputs carry one. Elsewhere (Wayland, Xvfb, the offscreen
// platform) a screen has vendor, model and serial 0 and the system's name for it. Used on the
// main thread, with a QGuiApplication; without one there are no displays.
class LinuxDisplaySource final : public platform::DisplaySource {
public:
    LinuxDisplaySource();
    ~LinuxDisplaySource() override;

    LinuxDisplaySource(const LinuxDisplaySource &) = delete;
    LinuxDisplaySource &operator=(const LinuxDisplaySource &) = delete;

    // One screen: the numbers and the name in a valid EDID (the screen's name when the EDID
    // names no monitor), or zeros and the screen's name without one.
    static platform::ConnectedDisplay describe(const QString &screenName, const QByteArray &edid);

    QList<platform::ConnectedDisplay> connectedDisplays() const override;
    void setChangeHandler(const ChangeHandler &handler) override;

private:
    void watch(QScreen *screen);
    void screensChanged();
    const QHash<QString, QByteArray> &edids() const;

    DeferredChangeNotice m_notice;
    // The X server's own notices of monitors that come and go; none off X11.
    std::unique_ptr<RandrChangeFilter> m_randrChanges;
    // Read from the X server at the first look after each change, not at every look.
    mutable std::optional<QHash<QString, QByteArray>> m_edids;
};

} // namespace moorvane
