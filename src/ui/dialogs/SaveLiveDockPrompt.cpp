/*
 * Asks the user for a name and saves the Dock's current contents as a new dock in the store under
 * that name. Nothing is saved when the prompt is dismissed without accepting.
 */
#include "ui/dialogs/SaveLiveDockPrompt.h"

#include "core/store/DockLibraryStore.h"
#include "ui/dialogs/ModalPresentation.h"
#include "ui/dialogs/NamePrompt.h"

#include <QLineEdit>

namespace moorvane {

void SaveLiveDockPrompt::run(DockLibraryStore &store, const std::function<void()> &activate) {
    // Brings the application forward before the prompt opens, so that the prompt does not appear
    // behind other windows.
    if (activate) {
        activate();
    }
    auto *prompt = new NamePrompt(
        QStringLiteral("Save Current Dock as New Dock"),
        QStringLiteral("Moorvane saves the apps and spacers that are on your Dock now."),
        QStringLiteral("Save Dock"));
    // The store is the connection's context, so a store destroyed while the prompt is open drops
    // the connection and the save is not attempted.
    QObject::connect(prompt, &QDialog::accepted, &store, [&store, prompt] {
        // A failed save is published by the store as its last error.
        store.createDockFromLiveDock(prompt->name().trimmed());
    });
    ModalPresentation::openInFront(*prompt, prompt->nameField());
}

} // namespace moorvane
