#pragma once

#include "ui/style/Symbol.h"
#include "ui/style/SystemColor.h"

#include <QList>
#include <QString>

namespace moorvane {

// The settings window's panes, in sidebar order.
enum class SettingsPane { general, shortcuts, displays, keepOpen, data };

// What the sidebar shows of each pane, and the form the selected one is stored in.
class SettingsPanes {
public:
    static QList<SettingsPane> all();
    // Stored under "settingsPane", so these never change.
    static QString rawValue(SettingsPane pane);
    // The pane a stored value names; General for a value that names none.
    static SettingsPane fromRawValue(const QString &raw);
    static QString title(SettingsPane pane);
    static Symbol symbol(SettingsPane pane);
    static SystemColor tint(SettingsPane pane);
};

} // namespace moorvane
