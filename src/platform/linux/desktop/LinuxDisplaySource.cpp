/*
 * Lists the application's screens and names each by the EDID that RandR reports for its output,
 * through Qt's own X connection. Screens added or removed, geometry changes and RandR notices all
 * go through screensChanged, which drops the cached EDID table and posts a change notice. The
 * table is read again only when connectedDisplays next looks, once per change.
 */
#include "platform/linux/desktop/LinuxDisplaySource.h"

#include "platform/linux/desktop/Edid.h"
#include "platform/linux/desktop/RandrEdidReader.h"

#include <QGuiApplication>
#include <QScreen>

namespace moorvane {

namespace {

// Qt's own connection to the X server, when the application runs on one.
xcb_connection_t *x11Connection() {
    // Only the xcb platform has an X connection; Wayland and offscreen give null here.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

LinuxDisplaySource::LinuxDisplaySource() {
    if (!qGuiApp)
        return;
    const auto *app = qGuiApp;
    QObject::connect(app, &QGuiApplication::screenAdded, m_notice.context(),
                     [this](QScreen *screen) {
                         // A new screen is watched first, so its later geometry changes are
                         // reported too.
                         watch(screen);
                         screensChanged();
                     });
    QObject::connect(app, &QGuiApplication::screenRemoved, m_notice.context(),
                     [this] { screensChanged(); });
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens)
        watch(screen);
    m_randrChanges = RandrChangeFilter::install(x11Connection(), [this] { screensChanged(); });
}

LinuxDisplaySource::~LinuxDisplaySource() = default;

platform::ConnectedDisplay LinuxDisplaySource::describe(const QString &screenName,
                                                        const QByteArray &edid) {
    const std::optional<Edid> parsed = Edid::parse(edid);
    // An unparsable or empty EDID gives zeros and the screen's name.
    if (!parsed)
        return {0, 0, 0, screenName};
    return {parsed->vendor(), parsed->model(), parsed->serial(),
            parsed->monitorName().value_or(screenName)};
}

QList<platform::ConnectedDisplay> LinuxDisplaySource::connectedDisplays() const {
    QList<platform::ConnectedDisplay> displays;
    if (!qGuiApp)
        return displays;
    const QList<QScreen *> screens = QGuiApplication::screens();
    displays.reserve(screens.size());
    // A screen absent from the table gets an empty QByteArray and so the zero case; every
    // iteration reuses the one cached table.
    for (const QScreen *screen : screens)
        displays.append(describe(screen->name(), edids().value(screen->name())));
    return displays;
}

void LinuxDisplaySource::setChangeHandler(const ChangeHandler &handler) {
    m_notice.setHandler(handler);
}

void LinuxDisplaySource::watch(QScreen *screen) {
    QObject::connect(screen, &QScreen::geometryChanged, m_notice.context(),
                     [this] { screensChanged(); });
}

void LinuxDisplaySource::screensChanged() {
    // Another monitor may sit on the same output now.
    m_edids.reset();
    m_notice.post();
}

const QHash<QString, QByteArray> &LinuxDisplaySource::edids() const {
    // The first look after a change reads the X server once; later looks reuse the result.
    if (!m_edids)
        m_edids = RandrEdidReader::edidsByName(x11Connection());
    return *m_edids;
}

} // namespace moorvane
