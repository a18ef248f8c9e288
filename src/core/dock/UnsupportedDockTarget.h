#pragma once

#include "core/dock/DockTarget.h"

namespace moorvane {

// The dock of a desktop Moorvane cannot drive: it holds nothing, reads as a problem, and
// refuses every write with the same sentence, which names the docks Moorvane knows.
class UnsupportedDockTarget final : public DockTarget {
public:
    // "No supported dock found on this desktop. …"
    static QString problem();

    Capabilities capabilities() const override;
    QString readProblem() const override;
    QList<DockItem> readItems() const override { return {}; }
    QList<DockOtherItem> readOthers() const override { return {}; }
    DockAppearance readAppearance() const override { return {}; }
    QList<QPair<QString, PlistValue>> settingValues(const DockAppearance &) const override {
        return {};
    }
    QString readSignature() const override;
    Snapshot snapshot() const override { return {PlistValue::array(), PlistValue::array()}; }
    std::optional<DockItem> asHeld(const DockItem &) const override { return std::nullopt; }
    std::optional<DockOtherItem> asHeld(const DockOtherItem &) const override {
        return std::nullopt;
    }
    std::optional<QString> bundleIdentifier(const QString &) const override { return std::nullopt; }
    QString displayName(const QString &) const override { return {}; }
    std::optional<QString> write(const QList<DockItem> &,
                                 const std::optional<QList<DockOtherItem>> &,
                                 const std::optional<DockAppearance> &) override {
        return problem();
    }
    std::optional<QString> writeSnapshot(const Snapshot &) override { return problem(); }
    void takeEffect(QObject *, const EffectDone &done) override { done({problem(), {}, false}); }
};

} // namespace moorvane
