#pragma once

#include "core/model/DisplayRule.h"

#include <QList>

namespace moorvane {

// Which dock a set of connected displays asks for.
class DisplayRuleResolver {
public:
    // One rule per set of displays: a rule for a set that already has one takes its place,
    // keeping the existing rule's id; any other rule is appended.
    static QList<DisplayRule> upsert(const DisplayRule &rule, const QList<DisplayRule> &rules);
};

} // namespace moorvane
