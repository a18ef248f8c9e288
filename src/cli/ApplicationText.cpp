/*
 * Builds the one-line text of an application, escaping both its name and its identifier for the
 * terminal.
 */
#include "cli/ApplicationText.h"

#include "cli/TerminalText.h"
#include "core/automation/SwitchPreviewJson.h"

namespace moorvane {

QString ApplicationText::of(const QJsonObject &application) {
    const QString name =
        TerminalText::escaped(application.value(SwitchPreviewJson::nameKey).toString());
    const QJsonValue identifier = application.value(SwitchPreviewJson::bundleIdentifierKey);
    // A missing or non-string identifier, null included, leaves the name alone: {"name":"Mail"}
    // gives "Mail".
    if (!identifier.isString()) {
        return name;
    }
    return name + QStringLiteral(" (") + TerminalText::escaped(identifier.toString()) +
           QLatin1Char(')');
}

} // namespace moorvane
