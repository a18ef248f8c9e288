#pragma once

#include <QStringList>
#include <functional>

namespace moorvane {

// Which of this desktop's docks Moorvane drives, as the settings window reaches it: GNOME's
// dock or Plank where both are found, and which of Plank's docks. Fewer than two options offer
// no choice. A choice is stored for Moorvane's next start: the dock is found once at start.
struct DockChoiceControl {
    // The docks in words: "Dash to Dock (GNOME Shell)", "Plank (dock1)", "Plank (dock2)".
    QStringList options{};
    // The option driven now; -1 for none of them.
    int current = -1;
    std::function<void(int option)> choose{};
};

} // namespace moorvane
