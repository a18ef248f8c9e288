/*
 * Prints a switch preview report either as compact JSON or as text for people. The text opens with
 * a heading naming the dock, followed by the changes to applications and to other tiles. Then come
 * lists of settings, quits, openings, and applications left out or missing. A list with no entries
 * prints nothing, while each tile section always prints its heading.
 */
#include "cli/SwitchPreviewText.h"

#include "cli/ApplicationText.h"
#include "cli/TerminalText.h"
#include "core/automation/SwitchPreviewJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <functional>

namespace moorvane {

namespace {

using Json = SwitchPreviewJson;

QString quoted(const QString &text) {
    return QStringLiteral("\u201C") + TerminalText::escaped(text) + QStringLiteral("\u201D");
}

// Positions come as JSON numbers, and a missing key prints as 0.
QString place(const QJsonObject &tile, const QString &key) {
    return QString::number(tile.value(key).toInt());
}

// Renders a setting's value: booleans as on or off, and numbers in QString::number's default form,
// so 48.0 prints as 48. Strings are escaped, and anything else, such as a missing side, prints as
// not set.
QString value(const QJsonValue &json) {
    if (json.isBool()) {
        return json.toBool() ? QStringLiteral("on") : QStringLiteral("off");
    }
    if (json.isDouble()) {
        return QString::number(json.toDouble());
    }
    if (json.isString()) {
        return TerminalText::escaped(json.toString());
    }
    return QStringLiteral("not set");
}

// Prints one side of the tile changes, grouped as added, removed, then moved. Added tiles show
// their new place, removed tiles their old one, and moved tiles both. With all three lists empty
// it prints no change.
void printSide(const QString &title, const QJsonObject &side, ConsoleStream &out) {
    out << title << ":\n";
    const QJsonArray added = side.value(Json::addedKey).toArray();
    const QJsonArray removed = side.value(Json::removedKey).toArray();
    const QJsonArray moved = side.value(Json::movedKey).toArray();
    if (added.isEmpty() && removed.isEmpty() && moved.isEmpty()) {
        out << "  no change\n";
        return;
    }
    for (const QJsonValue &entry : added) {
        const QJsonObject tile = entry.toObject();
        out << "  add     " << TerminalText::escaped(tile.value(Json::nameKey).toString()) << " at "
            << place(tile, Json::toKey) << '\n';
    }
    for (const QJsonValue &entry : removed) {
        const QJsonObject tile = entry.toObject();
        out << "  remove  " << TerminalText::escaped(tile.value(Json::nameKey).toString())
            << " from " << place(tile, Json::fromKey) << '\n';
    }
    for (const QJsonValue &entry : moved) {
        const QJsonObject tile = entry.toObject();
        out << "  move    " << TerminalText::escaped(tile.value(Json::nameKey).toString())
            << " from " << place(tile, Json::fromKey) << " to " << place(tile, Json::toKey) << '\n';
    }
}

// Prints nothing at all, not even the title, when the list is empty. Otherwise line turns each
// entry into one indented line.
void printList(const QString &title, const QJsonArray &entries, ConsoleStream &out,
               const std::function<QString(const QJsonObject &)> &line) {
    if (entries.isEmpty()) {
        return;
    }
    out << title << ":\n";
    for (const QJsonValue &entry : entries) {
        out << "  " << line(entry.toObject()) << '\n';
    }
}

// An application opened with a target shows that target. Otherwise it says whether the application
// would be brought forward because it is already running, or launched.
QString opening(const QJsonObject &app) {
    const QJsonValue target = app.value(Json::targetKey);
    if (target.isString()) {
        return ApplicationText::of(app) + QStringLiteral(" with ") +
               TerminalText::escaped(target.toString());
    }
    return ApplicationText::of(app) + (app.value(Json::runningKey).toBool()
                                           ? QStringLiteral(", brought forward")
                                           : QStringLiteral(", launched"));
}

} // namespace

void SwitchPreviewText::print(const QJsonObject &report, bool asJson, ConsoleStream &out) {
    if (asJson) {
        out << QJsonDocument(report).toJson(QJsonDocument::Compact) << '\n';
        return;
    }
    const QString name = report.value(Json::dockKey).toObject().value(Json::nameKey).toString();
    // For a dock already shown, nothing else is printed.
    if (report.value(Json::alreadyOnDockKey).toBool()) {
        out << quoted(name) << " is already on the Dock: switching would change nothing.\n";
        return;
    }
    out << "Switching to " << quoted(name) << " would change the Dock like this:\n";
    printSide(QStringLiteral("Applications"), report.value(Json::applicationsKey).toObject(), out);
    // With othersKept true, the others object is not read.
    if (report.value(Json::othersKeptKey).toBool()) {
        out << "Folders, files and links:\n  left as they are\n";
    } else {
        printSide(QStringLiteral("Folders, files and links"),
                  report.value(Json::othersKey).toObject(), out);
    }
    // Each setting change reads as key: from → to. For example, a from of true and a to of false
    // gives on → off.
    printList(QStringLiteral("Dock settings"), report.value(Json::settingsKey).toArray(), out,
              [](const QJsonObject &change) {
                  return change.value(Json::keyKey).toString() + QStringLiteral(": ") +
                         value(change.value(Json::fromKey)) + QStringLiteral(" \u2192 ") +
                         value(change.value(Json::toKey));
              });
    printList(QStringLiteral("Asked to quit"), report.value(Json::quitKey).toArray(), out,
              [](const QJsonObject &app) {
                  return TerminalText::escaped(app.value(Json::bundleIdentifierKey).toString());
              });
    printList(QStringLiteral("Opened"), report.value(Json::openKey).toArray(), out, opening);
    printList(QStringLiteral("Left out, nothing to point at"),
              report.value(Json::leftOutKey).toArray(), out, ApplicationText::of);
    printList(QStringLiteral("Not shown on this dock, kept in the dock"),
              report.value(Json::notShownKey).toArray(), out, ApplicationText::of);
    // These settings are plain strings, not objects, so they are printed directly and not through
    // printList.
    const QJsonArray settingsNotShown = report.value(Json::settingsNotShownKey).toArray();
    if (!settingsNotShown.isEmpty()) {
        out << "Dock settings this dock does not have:\n";
        for (const QJsonValue &setting : settingsNotShown) {
            out << "  " << TerminalText::escaped(setting.toString()) << '\n';
        }
    }
    printList(QStringLiteral("Not found on this machine"),
              report.value(Json::missingApplicationsKey).toArray(), out, ApplicationText::of);
}

} // namespace moorvane
