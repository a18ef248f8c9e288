/*
 * Stands in for the platform workspace: a test arranges installed paths, running applications and
 * the own bundle identifier, then reads back the lists of what the code under test asked to
 * terminate, activate, launch or open. Queries answer from the arranged state, and requests only
 * append to their lists without changing it, so terminating an application leaves it in
 * runningApplications(). dockProcessIds() is the one query with side effects: it counts each call
 * and consumes scripted answers.
 */
#pragma once

#include "platform/Workspace.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace moorvane::fakes {

// Installed and running applications a test arranges, and a record of every request made.
class FakeWorkspace final : public platform::Workspace {
public:
    void install(const QString &bundleIdentifier, const QString &path) {
        m_installed.insert(bundleIdentifier, path);
    }
    void setRunning(const QList<RunningApplication> &running) { m_running = running; }
    void setOwnBundleIdentifier(const std::optional<QString> &identifier) { m_own = identifier; }

    // A bundle identifier never passed to install() gives std::nullopt, not an empty path.
    std::optional<QString> applicationPath(const QString &bundleIdentifier) const override {
        const auto found = m_installed.constFind(bundleIdentifier);
        return found == m_installed.constEnd() ? std::nullopt : std::optional<QString>(*found);
    }
    QList<RunningApplication> runningApplications() const override { return m_running; }
    void terminate(const QString &bundleIdentifier) override {
        m_terminated.append(bundleIdentifier);
    }
    // Only an identifier already in the running list counts as activated; an unknown one returns
    // false and leaves activated() as it was.
    bool activateRunningInstance(const QString &bundleIdentifier) override {
        for (const RunningApplication &app : std::as_const(m_running)) {
            if (app.bundleIdentifier == bundleIdentifier) {
                m_activated.append(bundleIdentifier);
                return true;
            }
        }
        return false;
    }
    void openApplication(const QString &applicationPath) override {
        m_launched.append(applicationPath);
    }
    void open(const QUrl &target, const QString &applicationPath) override {
        m_opened.append({target, applicationPath});
    }
    std::optional<QString> ownBundleIdentifier() const override { return m_own; }
    // The answers to the next questions about the Dock's processes, one per question; the
    // last one stays once the others are used up. No Dock runs until a test says so.
    void setDockProcessAnswers(const QList<QList<qint64>> &answers) { m_dockAnswers = answers; }
    QList<qint64> dockProcessIds() const override {
        ++m_dockQuestions;
        if (m_dockAnswers.isEmpty()) {
            return {};
        }
        // With answers {{1}, {2}} the first call takes {1} and leaves {{2}}; every later call
        // returns {2} without removing it.
        return m_dockAnswers.size() == 1 ? m_dockAnswers.first() : m_dockAnswers.takeFirst();
    }
    int dockQuestions() const { return m_dockQuestions; }

    // What a test looks at afterwards.
    const QList<QString> &terminated() const { return m_terminated; }
    const QList<QString> &activated() const { return m_activated; }
    const QList<QString> &launched() const { return m_launched; }
    const QList<QPair<QUrl, QString>> &opened() const { return m_opened; }

private:
    QHash<QString, QString> m_installed;
    QList<RunningApplication> m_running;
    std::optional<QString> m_own;
    // Mutable because dockProcessIds() is const, yet it consumes answers and counts calls.
    mutable QList<QList<qint64>> m_dockAnswers;
    mutable int m_dockQuestions = 0;
    QList<QString> m_terminated;
    QList<QString> m_activated;
    QList<QString> m_launched;
    QList<QPair<QUrl, QString>> m_opened;
};

} // namespace moorvane::fakes
