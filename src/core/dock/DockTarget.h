#pragma once

#include "core/model/DockAppearance.h"
#include "core/model/DockItem.h"
#include "core/model/DockOtherItem.h"
#include "plist/PlistValue.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace moorvane {

// The dock Moorvane drives, whatever it is: the Mac's Dock through its preference file, or a
// Linux dock. The switch and the store know a target only through this: what it can hold, its
// live layout as library records, a write, and how a written layout comes to show. Reads never
// fail: missing or malformed values read as empty lists and default settings.
class DockTarget {
public:
    // How a written layout comes to show.
    enum class Effect {
        // The dock is ended and started again, and reads what was written as it starts.
        restart,
        // The running dock is told to read what was written.
        reload,
        // The dock shows a write at once: there is nothing more to do.
        live,
    };

    struct Capabilities {
        Effect effect = Effect::live;
        QList<DockItem::Kind> itemKinds{};
        // Empty for a dock without a documents side.
        QList<DockOtherItem::Kind> otherKinds{};
        // Whether a dock's own settings (tile size, position, hiding…) reach it.
        bool holdsAppearance = false;
        // The dock's settings this dock has no counterpart for, by the names the Dock
        // appearance sheet gives them; every one of them when it holds none.
        QStringList lackedSettings{};

        bool holds(const DockItem &item) const { return itemKinds.contains(item.kind); }
        bool holds(const DockOtherItem &item) const { return otherKinds.contains(item.kind); }
    };

    // What the dock stores of its layout, exactly, whatever its elements: what a backup keeps
    // and a restore puts back.
    struct Snapshot {
        PlistValue items{};
        PlistValue others{};
    };

    // How making a write take effect ended.
    struct EffectResult {
        // The dock could not be made to show the write; the write itself stands.
        std::optional<QString> error{};
        // What the user should know though the write took, such as a dock that did not come
        // back in time to be checked; empty otherwise.
        QString notice{};
        // False when what the dock shows now could not be read back for a check.
        bool readable = true;
    };
    using EffectDone = std::function<void(const EffectResult &)>;

    virtual ~DockTarget() = default;

    virtual Capabilities capabilities() const = 0;

    // Why the live layout cannot be read now, in words for the user; empty when it can. What
    // reads as an empty dock then is not the user's dock, and nothing may be written over it.
    virtual QString readProblem() const = 0;
    virtual QList<DockItem> readItems() const = 0;
    virtual QList<DockOtherItem> readOthers() const = 0;
    // The documents side as a dock's records keep it: none for a dock without one, so that a
    // dock captured here leaves that side alone where it can be held, rather than emptying it.
    std::optional<QList<DockOtherItem>> readDocumentsSide() const {
        if (capabilities().otherKinds.isEmpty()) {
            return std::nullopt;
        }
        return readOthers();
    }
    virtual DockAppearance readAppearance() const = 0;
    // The settings as this dock names and stores them, in its own order, the values clamped
    // as a write would store them: what a preview compares and reports.
    virtual QList<QPair<QString, PlistValue>>
    settingValues(const DockAppearance &appearance) const = 0;
    // The layout signature of what the dock holds now, both sides read at one moment.
    virtual QString readSignature() const = 0;
    virtual Snapshot snapshot() const = 0;

    // The record as this dock would hold it once written and read back; none when it cannot
    // hold it (an application with nothing to point at, an empty path or address).
    virtual std::optional<DockItem> asHeld(const DockItem &item) const = 0;
    virtual std::optional<DockOtherItem> asHeld(const DockOtherItem &item) const = 0;

    // An application chosen by its path, as this dock would record it.
    virtual std::optional<QString> bundleIdentifier(const QString &path) const = 0;
    virtual QString displayName(const QString &path) const = 0;

    // Writes the applications side, the documents side when `others` is given (absent leaves
    // it as it is), and the settings when `appearance` is given and enabled, and makes the
    // write durable. What the dock cannot hold is left out. The error is a sentence for the
    // user; nothing is shown differently yet unless the dock applies writes live.
    virtual std::optional<QString> write(const QList<DockItem> &items,
                                         const std::optional<QList<DockOtherItem>> &others,
                                         const std::optional<DockAppearance> &appearance) = 0;
    // Puts a snapshot back as it was taken.
    virtual std::optional<QString> writeSnapshot(const Snapshot &snapshot) = 0;

    // Makes the last write show, and calls `done` once the dock shows it or once it is clear
    // that it will not: at once when nothing has to wait. Nothing waits by blocking: a dock
    // that must come back is watched with timers, which end with `context` (and `done` is then
    // never called).
    virtual void takeEffect(QObject *context, const EffectDone &done) = 0;
};

} // namespace moorvane
