#pragma once

#include "platform/ShortcutRegistry.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace moorvane::fakes {

// Registers nothing with the system: it keeps the names, actions and combinations as the real
// registry would, records every call, and lets a test record a combination for a name and
// press it, refuse chosen combinations, or have no shortcuts at all.
class FakeShortcutRegistry final : public platform::ShortcutRegistry {
public:
    void define(const QString &name) override { m_defined.append(name); }
    void describe(const QString &name, const QString &description) override {
        m_descriptions.insert(name, description);
    }
    QString description(const QString &name) const { return m_descriptions.value(name); }
    void setKeyUpAction(const QString &name, const Action &action) override {
        m_attached.append(name);
        m_actions.insert(name, action);
    }
    void removeAction(const QString &name) override {
        m_removed.append(name);
        m_actions.remove(name);
    }
    void reset(const QString &name) override {
        m_resets.append(name);
        m_combinations.remove(name);
    }

    QString keyCombination(const QString &name) const override {
        return m_combinations.value(name);
    }
    Recording recordKeyCombination(const QString &name, const QString &combination) override {
        m_recorded.append(name + QLatin1Char('=') + combination);
        if (!m_unavailableReason.isEmpty()) {
            return {Outcome::unavailable, m_unavailableReason};
        }
        const auto refusal = m_refusals.constFind(combination);
        if (refusal != m_refusals.cend()) {
            return *refusal;
        }
        m_problems.remove(name);
        if (combination.isEmpty()) {
            m_combinations.remove(name);
        } else {
            m_combinations.insert(name, combination);
        }
        return {};
    }
    QString unavailableReason() const override { return m_unavailableReason; }
    QString keyCombinationProblem(const QString &name) const override {
        return m_problems.value(name);
    }

    // Every later attempt to record the combination, for any name, is refused so.
    void refuse(const QString &combination, const Recording &refusal) {
        m_refusals.insert(combination, refusal);
    }
    // The name's recorded combination does not work, for this reason, until one is recorded.
    void setProblem(const QString &name, const QString &problem) {
        m_problems.insert(name, problem);
    }
    // Non-empty: the session has no global shortcuts, for this reason.
    void setUnavailableReason(const QString &reason) { m_unavailableReason = reason; }

    // What the user does in a recorder bound to the name, accepted whatever it is.
    void record(const QString &name, const QString &combination) {
        m_combinations.insert(name, combination);
    }
    std::optional<QString> combination(const QString &name) const {
        const auto found = m_combinations.constFind(name);
        return found == m_combinations.cend() ? std::nullopt : std::optional<QString>(*found);
    }

    // Presses and releases the combination recorded for the name. False when nothing fired:
    // the name has no combination or no action.
    bool press(const QString &name) {
        if (!m_combinations.contains(name) || !m_actions.contains(name)) {
            return false;
        }
        // A copy: the action may change the registry while it runs.
        const Action action = m_actions.value(name);
        action();
        return true;
    }

    bool hasAction(const QString &name) const { return m_actions.contains(name); }
    // Every call, in order, one entry per call.
    const QStringList &defined() const { return m_defined; }
    const QStringList &attached() const { return m_attached; }
    const QStringList &removed() const { return m_removed; }
    const QStringList &resets() const { return m_resets; }
    // Each recordKeyCombination() call as "name=combination", refused ones too.
    const QStringList &recorded() const { return m_recorded; }

private:
    QStringList m_defined;
    QStringList m_attached;
    QStringList m_removed;
    QStringList m_resets;
    QStringList m_recorded;
    QHash<QString, QString> m_descriptions;
    QHash<QString, Action> m_actions;
    QHash<QString, QString> m_combinations;
    QHash<QString, Recording> m_refusals;
    QHash<QString, QString> m_problems;
    QString m_unavailableReason;
};

} // namespace moorvane::fakes
