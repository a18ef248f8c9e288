#include "core/switching/OpenTarget.h"

#include "core/model/DockOtherItem.h"

namespace moorvane {

std::optional<QUrl> OpenTarget::url(const QString &stored) {
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (text.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(text);
    // Without "://" the text is neither a path nor an address the user typed with its scheme;
    // guessing one could open something the user never meant.
    if (!text.contains(QLatin1String("://")))
        return std::nullopt;
    const QUrl parsed(text, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.scheme().isEmpty())
        return std::nullopt;
    return parsed;
}

std::optional<QString> OpenTarget::webAddress(const QString &typed) {
    return DockOtherItem::normalizedLinkURL(typed.trimmed());
}

} // namespace moorvane
