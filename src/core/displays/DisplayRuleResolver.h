#pragma once

#include "core/model/DisplayRule.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

namespace moorvane {

// Which dock a set of connected displays asks for.
class DisplayRuleResolver {
public:
    // The dock of the first rule, in list order, whose set key is exactly this one.
    static std::optional<QUuid> profileID(const QString &key, const QList<DisplayRule> &rules);
    // One rule per set of displays: a rule for a set that already has one takes its place,
    // keeping the existing rule's id; any other rule is appended.
    static QList<DisplayRule> upsert(const DisplayRule &rule, const QList<DisplayRule> &rules);
};

} // namespace moorvane
