#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace moorvane {

// The most an automation call may carry beyond what the store bounds itself (an import's
// contents are held to the size of an import file, and an id that is not a UUID names no
// dock). The bus lets a message grow to many megabytes; a list or a name far beyond what a
// person or an automation makes is refused with an error reply before any of it is used.
class AutomationArgumentLimits {
public:
    // Ten times a library of 10,000 docks.
    static constexpr qsizetype maximumIdCount = 100'000;
    // A dock's name, or the name of a file shown in messages.
    static constexpr qsizetype maximumNameLength = 4'096;

    // The error reply's sentence, or nothing when the call is within the limits.
    static std::optional<QString> idsRefusal(const QStringList &ids);
    static std::optional<QString> nameRefusal(const QString &name);
};

} // namespace moorvane
