#pragma once

#include "core/dock/DockApplicator.h"
#include "core/dock/DockTarget.h"

namespace moorvane {

// The Mac's Dock: its preference domain written through the applicator, then the Dock ended
// with killall and watched until the system has started it again, so that what it kept can be
// read back.
class PreferenceFileDockTarget final : public DockTarget {
public:
    explicit PreferenceFileDockTarget(DockApplicator &applicator);

    Capabilities capabilities() const override;
    QString readProblem() const override;
    QList<DockItem> readItems() const override;
    QList<DockOtherItem> readOthers() const override;
    DockAppearance readAppearance() const override;
    QList<QPair<QString, PlistValue>>
    settingValues(const DockAppearance &appearance) const override;
    QString readSignature() const override;
    Snapshot snapshot() const override;
    std::optional<DockItem> asHeld(const DockItem &item) const override;
    std::optional<DockOtherItem> asHeld(const DockOtherItem &item) const override;
    std::optional<QString> bundleIdentifier(const QString &path) const override;
    QString displayName(const QString &path) const override;
    std::optional<QString> write(const QList<DockItem> &items,
                                 const std::optional<QList<DockOtherItem>> &others,
                                 const std::optional<DockAppearance> &appearance) override;
    std::optional<QString> writeSnapshot(const Snapshot &snapshot) override;
    void takeEffect(QObject *context, const EffectDone &done) override;

    // "The Dock did not come back within 5 seconds of its restart, …".
    static QString noReturnNotice();

private:
    DockApplicator &m_applicator;
};

} // namespace moorvane
