#include "core/displays/DisplayRuleResolver.h"

namespace moorvane {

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
