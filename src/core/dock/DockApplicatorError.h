#pragma once

#include <QString>

namespace moorvane {

// Why a dock could not be written to the Dock, with the sentence the user reads.
class DockApplicatorError {
public:
    enum class Kind {
        dockRestartFailed,
        cannotResolveApplication,
        preferenceReadFailed,
        preferenceWriteFailed
    };

    static DockApplicatorError dockRestartFailed(const QString &detail);
    static DockApplicatorError cannotResolveApplication(const QString &applicationName);
    static DockApplicatorError preferenceReadFailed();
    static DockApplicatorError preferenceWriteFailed();

    Kind kind() const { return m_kind; }
    const QString &description() const { return m_description; }

    bool operator==(const DockApplicatorError &) const = default;

private:
    DockApplicatorError(Kind kind, const QString &description);

    Kind m_kind;
    QString m_description;
};

} // namespace moorvane
