#pragma once

#include <functional>

namespace moorvane {

class DockLibraryStore;

// Saves what the Dock shows now as a new dock, under a name the user gives.
class SaveLiveDockPrompt {
public:
    // Brings Moorvane forward through `activate`, opens the question and returns at once; on
    // "Save Dock" makes the dock from the name with white space at either end removed. An empty
    // name goes to the store as it is: the store decides what it becomes.
    static void run(DockLibraryStore &store, const std::function<void()> &activate = {});
};

} // namespace moorvane
