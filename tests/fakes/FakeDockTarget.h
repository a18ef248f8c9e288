/*
 * write() records the next layout in m_written, leaving out any tiles named by dropOnEffect(), and
 * either shows it at once for a live dock or leaves it for comeBack(). takeEffect() completes at
 * once for a live dock; otherwise it keeps the callback and its context, and comeBack() shows the
 * written layout and calls back only if that context still exists. Capabilities and asHeld()
 * follow setHoldsDocumentsSide(): without the documents side no other item kinds are offered and
 * other items are refused.
 */
#pragma once

#include "core/dock/DockTarget.h"
#include "core/signature/DockLayout.h"

#include <QList>
#include <QPointer>
#include <optional>
#include <utility>

namespace moorvane::fakes {

// A dock held in memory. A write shows at once when it applies live; otherwise it shows when
// the test says the dock has come back (comeBack()), so a test can act while a switch waits.
class FakeDockTarget final : public DockTarget {
public:
    explicit FakeDockTarget(Effect effect = Effect::live)
        : m_effect(effect) {}

    // What the dock shows now, as if the user had arranged it.
    void show(const QList<DockItem> &items, const QList<DockOtherItem> &others) {
        m_items = items;
        m_others = others;
    }
    void failWritesWith(const std::optional<QString> &error) { m_writeError = error; }
    // Tiles the dock drops as it takes a write.
    void dropOnEffect(const QList<QUuid> &ids) { m_dropped = ids; }
    void setHoldsDocumentsSide(bool holds) { m_documentsSide = holds; }

    // True while a write waits for the dock to come back.
    bool isWaiting() const { return static_cast<bool>(m_pending); }
    void comeBack() {
        if (!m_pending) {
            return;
        }
        // std::exchange clears m_pending before the callback runs, so isWaiting() is already false
        // during the callback and a takeEffect() made from inside it stays pending.
        const EffectDone done = std::exchange(m_pending, {});
        // If the context was destroyed the QPointer is null and the wait ends quietly: nothing is
        // shown and done is dropped without being called.
        if (m_context) {
            show(m_written.first, m_written.second);
            done({});
        }
    }
    int writes() const { return m_writes; }

    Capabilities capabilities() const override {
        return {m_effect,
                {DockItem::Kind::application, DockItem::Kind::spacer},
                m_documentsSide ? QList<DockOtherItem::Kind>{DockOtherItem::Kind::folder,
                                                             DockOtherItem::Kind::file,
                                                             DockOtherItem::Kind::link}
                                : QList<DockOtherItem::Kind>{},
                true};
    }
    QString readProblem() const override { return {}; }
    QList<DockItem> readItems() const override { return m_items; }
    QList<DockOtherItem> readOthers() const override { return m_others; }
    DockAppearance readAppearance() const override { return m_appearance; }
    QList<QPair<QString, PlistValue>>
    settingValues(const DockAppearance &appearance) const override {
        // Values are clamped before they become plist entries, so the size and hidden settings
        // reflect the appearance as clamped() returns it, not as passed in.
        const DockAppearance clamped = appearance.clamped();
        return {{QStringLiteral("size"), PlistValue::real(clamped.tileSize)},
                {QStringLiteral("hidden"), PlistValue::boolean(clamped.autohide)}};
    }
    QString readSignature() const override { return DockLayout::signature(m_items, m_others); }
    Snapshot snapshot() const override { return {}; }
    std::optional<DockItem> asHeld(const DockItem &item) const override { return item; }
    std::optional<DockOtherItem> asHeld(const DockOtherItem &item) const override {
        return m_documentsSide ? std::optional<DockOtherItem>(item) : std::nullopt;
    }
    std::optional<QString> bundleIdentifier(const QString &) const override { return {}; }
    QString displayName(const QString &path) const override { return path; }

    std::optional<QString> write(const QList<DockItem> &items,
                                 const std::optional<QList<DockOtherItem>> &others,
                                 const std::optional<DockAppearance> &appearance) override {
        ++m_writes;
        // A set error returns before anything is recorded, yet the attempt still counts in
        // writes().
        if (m_writeError) {
            return m_writeError;
        }
        QList<DockItem> kept = items;
        kept.removeIf([this](const DockItem &item) { return m_dropped.contains(item.id); });
        // Without the documents side the other items written are always empty; with it, passing no
        // others keeps the ones the dock shows now.
        m_written = {kept, m_documentsSide ? others.value_or(m_others) : QList<DockOtherItem>{}};
        // An appearance that is absent or not enabled leaves the stored appearance as it was.
        if (appearance && appearance->isEnabled) {
            m_appearance = *appearance;
        }
        if (m_effect == Effect::live) {
            show(m_written.first, m_written.second);
        }
        return std::nullopt;
    }
    std::optional<QString> writeSnapshot(const Snapshot &) override { return std::nullopt; }

    void takeEffect(QObject *context, const EffectDone &done) override {
        if (m_effect == Effect::live) {
            done({});
            return;
        }
        // For a dock that is not live this replaces any earlier pending callback, which is then
        // never called.
        m_context = context;
        m_pending = done;
    }

private:
    Effect m_effect;
    QList<DockItem> m_items;
    QList<DockOtherItem> m_others;
    DockAppearance m_appearance;
    QPair<QList<DockItem>, QList<DockOtherItem>> m_written;
    std::optional<QString> m_writeError;
    QList<QUuid> m_dropped;
    bool m_documentsSide = true;
    int m_writes = 0;
    QPointer<QObject> m_context;
    EffectDone m_pending;
};

} // namespace moorvane::fakes
