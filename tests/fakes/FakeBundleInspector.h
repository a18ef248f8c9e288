/*
 * Answers come from three hash tables keyed by the path with trailing slashes removed, filled by
 * addBundle() and the icon setters. Each query trims its argument the same way before it looks it
 * up. Three of the four queries count their calls so a test can check how often a path was
 * resolved; iconName() is not counted.
 */
#pragma once

#include "platform/BundleInspector.h"

#include <QHash>
#include <QString>
#include <atomic>
#include <initializer_list>
#include <optional>
#include <utility>

namespace moorvane::fakes {

// Application bundles known by path alone: no file system involved. Paths match with or
// without a trailing "/".
class FakeBundleInspector final : public platform::BundleInspector {
public:
    FakeBundleInspector() = default;
    // Each pair is a path and its bundle identifier; a repeated path keeps the later identifier,
    // since QHash::insert replaces the earlier entry.
    FakeBundleInspector(std::initializer_list<std::pair<QString, QString>> bundles) {
        for (const auto &[path, identifier] : bundles) {
            addBundle(path, identifier);
        }
    }

    void addBundle(const QString &path, const QString &identifier) {
        m_identifiers.insert(trimmed(path), identifier);
    }
    void setIconFile(const QString &bundlePath, const QString &iconFile) {
        m_iconFiles.insert(trimmed(bundlePath), iconFile);
    }
    void setIconName(const QString &bundlePath, const QString &iconName) {
        m_iconNames.insert(trimmed(bundlePath), iconName);
    }

    std::optional<QString> bundleIdentifier(const QString &bundlePath) const override {
        ++m_identifierLookups;
        // "/Apps/Tool.app/" and "/Apps/Tool.app" find the same entry because both trim to the
        // latter.
        const auto found = m_identifiers.constFind(trimmed(bundlePath));
        if (found == m_identifiers.constEnd()) {
            return std::nullopt;
        }
        return *found;
    }

    // The last path component, as a file manager shows it; "/" for the root.
    QString displayName(const QString &path) const override {
        ++m_displayNameLookups;
        const QString clean = trimmed(path);
        if (clean == QLatin1String("/")) {
            return clean;
        }
        // lastIndexOf gives -1 for a path with no slash, so adding 1 makes mid(0) return the whole
        // path; "/Apps/Tool.app/" trims to "/Apps/Tool.app" and yields "Tool.app".
        return clean.mid(clean.lastIndexOf(QLatin1Char('/')) + 1);
    }

    std::optional<QString> iconFile(const QString &bundlePath) const override {
        ++m_iconFileLookups;
        const auto found = m_iconFiles.constFind(trimmed(bundlePath));
        if (found == m_iconFiles.constEnd()) {
            return std::nullopt;
        }
        return *found;
    }

    std::optional<QString> iconName(const QString &bundlePath) const override {
        const auto found = m_iconNames.constFind(trimmed(bundlePath));
        if (found == m_iconNames.constEnd()) {
            return std::nullopt;
        }
        return *found;
    }

    int identifierLookups() const { return m_identifierLookups; }
    int displayNameLookups() const { return m_displayNameLookups; }
    int iconFileLookups() const { return m_iconFileLookups; }

private:
    static QString trimmed(const QString &path) {
        QString result = path;
        // The size check keeps a lone "/" intact and stops "//" at "/", so the root never becomes
        // an empty key.
        while (result.size() > 1 && result.endsWith(QLatin1Char('/'))) {
            result.chop(1);
        }
        return result;
    }

    QHash<QString, QString> m_identifiers;
    QHash<QString, QString> m_iconFiles;
    QHash<QString, QString> m_iconNames;
    // Counted from whichever thread asks: icons are looked up on a worker thread.
    mutable std::atomic<int> m_identifierLookups = 0;
    mutable std::atomic<int> m_displayNameLookups = 0;
    mutable std::atomic<int> m_iconFileLookups = 0;
};

} // namespace moorvane::fakes
