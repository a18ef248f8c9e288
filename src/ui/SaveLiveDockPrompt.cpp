#include "ui/SaveLiveDockPrompt.h"

#include "core/store/DockLibraryStore.h"
#include "ui/ModalPresentation.h"
#include "ui/NamePrompt.h"

#include <QLineEdit>

namespace moorvane {

void SaveLiveDockPrompt::run(DockLibraryStore &store, const std::function<void()> &activate) {
    if (activate) {
        activate();
    }
    NamePrompt prompt(
        QStringLiteral("Save Current Dock as New Dock"),
        QStringLiteral("Moorvane saves the apps and spacers that are on your Dock now."),
        QStringLiteral("Save Dock"));
    if (ModalPresentation::runInFront(prompt, prompt.nameField()) != QDialog::Accepted) {
        return;
    }
    // A failed save is published by the store as its last error.
    store.createDockFromLiveDock(prompt.name().trimmed());
}

} // namespace moorvane
