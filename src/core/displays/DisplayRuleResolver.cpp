/*
 * Looks up the dock for a display set key and inserts or replaces the rule for a set.
 */
#include "core/displays/DisplayRuleResolver.h"

namespace moorvane {

// An empty rule list, or no exact match, yields no dock.
std::optional<QUuid> DisplayRuleResolver::profileID(const QString &key,
                                                    const QList<DisplayRule> &rules) {
    for (const DisplayRule &rule : rules) {
        if (rule.setKey == key)
            return rule.profileID;
    }
    return std::nullopt;
}

// Works on a copy and returns it. A matching rule keeps its place and other fields and takes only
// the new dock and set name. A rule for a new set goes at the end.
QList<DisplayRule> DisplayRuleResolver::upsert(const DisplayRule &rule,
                                               const QList<DisplayRule> &rules) {
    QList<DisplayRule> result = rules;
    for (DisplayRule &existing : result) {
        if (existing.setKey == rule.setKey) {
            existing.profileID = rule.profileID;
            existing.setName = rule.setName;
            return result;
        }
    }
    result.append(rule);
    return result;
}

} // namespace moorvane
