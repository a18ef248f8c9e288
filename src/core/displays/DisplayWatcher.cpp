#include "core/displays/DisplayWatcher.h"

#include "core/displays/DisplayIdentity.h"
#include "core/displays/DisplayRuleResolver.h"
#include "core/displays/DisplaySetKey.h"
#include "platform/DisplaySource.h"

namespace moorvane {

DisplayWatcher::DisplayWatcher(platform::DisplaySource &source, const RulesProvider &rules,
                               const SwitchAction &switchTo)
    : m_source(source)
    , m_rules(rules)
    , m_switchTo(switchTo) {}

DisplayWatcher::~DisplayWatcher() {
    // The handler points back here: a source that lives on must not call into a dead watcher.
    if (m_started)
        m_source.setChangeHandler({});
}

void DisplayWatcher::start() {
    if (m_started)
        return;
    m_started = true;
    m_tracker.reset(currentKey());
    m_source.setChangeHandler([this] { handleChange(); });
}

void DisplayWatcher::applyForCurrentDisplays() {
    const QString key = currentKey();
    m_tracker.reset(key);
    apply(key);
}

QString DisplayWatcher::currentKey() const {
    return DisplaySetKey::make(DisplayIdentity::current(m_source));
}

void DisplayWatcher::handleChange() {
    // A new resolution or arrangement reports a change too; only a different set of displays
    // may switch, so a dock chosen by hand since then stays.
    const QString key = currentKey();
    if (!m_tracker.isChange(key))
        return;
    apply(key);
}

void DisplayWatcher::apply(const QString &key) {
    m_refusedKey.reset();
    if (!m_rules)
        return;
    const std::optional<QUuid> profileID = DisplayRuleResolver::profileID(key, m_rules());
    if (profileID && m_switchTo && !m_switchTo(*profileID))
        m_refusedKey = key;
}

void DisplayWatcher::retryRefusedChange() {
    // A later change has been handled by then, or will be: only the same set is retried.
    if (m_refusedKey && *m_refusedKey == currentKey())
        apply(*m_refusedKey);
    else
        m_refusedKey.reset();
}

} // namespace moorvane
