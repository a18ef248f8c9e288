#pragma once

#include <QString>

namespace moorvane {

// Why using a dock from an automation failed, with the sentence the automation shows.
class DockIntentError {
public:
    enum class Kind {
        // The dock exists but could not be applied; message() says why.
        failed,
        // No dock has the id, usually because it was deleted after the automation was made.
        missing,
    };

    static DockIntentError failed(const QString &message);
    static DockIntentError missing();

    Kind kind() const { return m_kind; }
    // Empty unless the dock could not be applied.
    const QString &message() const { return m_message; }
    QString text() const;

    bool operator==(const DockIntentError &) const = default;

private:
    DockIntentError(Kind kind, const QString &message);

    Kind m_kind;
    QString m_message;
};

} // namespace moorvane
