/*
 * Maps each pane to its stored name, title, symbol and tint through switches; all() fixes the
 * order. The return after each switch is reached only for a value outside the enumeration, and it
 * falls back to General's values, or to an empty title.
 */
#include "ui/settings/SettingsPane.h"

namespace moorvane {

QList<SettingsPane> SettingsPanes::all() {
    // This order is the sidebar's row order and the stack index that SettingsSidebar and
    // SettingsView compute with indexOf. It must match the order in which the view adds its panes.
    return {SettingsPane::general, SettingsPane::shortcuts, SettingsPane::displays,
            SettingsPane::keepOpen, SettingsPane::data};
}

QString SettingsPanes::rawValue(SettingsPane pane) {
    switch (pane) {
    case SettingsPane::general:
        return QStringLiteral("general");
    case SettingsPane::shortcuts:
        return QStringLiteral("shortcuts");
    case SettingsPane::displays:
        return QStringLiteral("displays");
    case SettingsPane::keepOpen:
        return QStringLiteral("keepOpen");
    case SettingsPane::data:
        return QStringLiteral("data");
    }
    return QStringLiteral("general");
}

SettingsPane SettingsPanes::fromRawValue(const QString &raw) {
    // Linear search over all panes: "keepOpen" matches the fourth pane and returns keepOpen.
    // "KeepOpen" matches none, since the comparison is case-sensitive, and gives General.
    for (const SettingsPane pane : all()) {
        if (rawValue(pane) == raw) {
            return pane;
        }
    }
    return SettingsPane::general;
}

QString SettingsPanes::title(SettingsPane pane) {
    switch (pane) {
    case SettingsPane::general:
        return QStringLiteral("General");
    case SettingsPane::shortcuts:
        return QStringLiteral("Shortcuts");
    case SettingsPane::displays:
        return QStringLiteral("Displays");
    case SettingsPane::keepOpen:
        return QStringLiteral("Keep Open");
    case SettingsPane::data:
        return QStringLiteral("Data");
    }
    return {};
}

Symbol SettingsPanes::symbol(SettingsPane pane) {
    switch (pane) {
    case SettingsPane::general:
        return Symbol::gearshapeFill;
    case SettingsPane::shortcuts:
        return Symbol::keyboardFill;
    case SettingsPane::displays:
        return Symbol::display2;
    case SettingsPane::keepOpen:
        return Symbol::pinFill;
    case SettingsPane::data:
        return Symbol::externaldriveFill;
    }
    return Symbol::gearshapeFill;
}

SystemColor SettingsPanes::tint(SettingsPane pane) {
    switch (pane) {
    case SettingsPane::general:
        return SystemColor::gray;
    case SettingsPane::shortcuts:
        return SystemColor::indigo;
    case SettingsPane::displays:
        return SystemColor::blue;
    case SettingsPane::keepOpen:
        return SystemColor::orange;
    case SettingsPane::data:
        return SystemColor::teal;
    }
    return SystemColor::gray;
}

} // namespace moorvane
