#pragma once

#include "core/model/DockAppearance.h"
#include "core/model/DockItem.h"
#include "core/model/DockOtherItem.h"

#include <QLatin1String>
#include <QString>
#include <optional>

namespace moorvane {

// The strings that stand for enumeration cases in the library's JSON records. Reading a
// string that names no case gives none.
class JsonEnumNames {
public:
    static QLatin1String name(DockItem::Kind kind);
    static QLatin1String name(DockOtherItem::Kind kind);
    static QLatin1String name(DockAppearance::Position position);

    static std::optional<DockItem::Kind> itemKind(const QString &name);
    static std::optional<DockOtherItem::Kind> otherItemKind(const QString &name);
    static std::optional<DockAppearance::Position> position(const QString &name);
};

} // namespace moorvane
