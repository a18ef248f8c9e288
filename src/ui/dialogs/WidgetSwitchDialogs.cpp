/*
 * Carries out the switching questions with alerts, passing the parent and the file chooser on to
 * each one. The parent is held weakly, so once it is destroyed the alerts open with no parent.
 */
#include "ui/dialogs/WidgetSwitchDialogs.h"

#include "ui/dialogs/QuitOthersAlert.h"

#include <utility>

namespace moorvane {

WidgetSwitchDialogs::WidgetSwitchDialogs(QWidget *parent,
                                         OpenTargetAlert::FileOrFolderChooser chooser)
    : m_parent(parent)
    , m_chooser(std::move(chooser)) {}

void WidgetSwitchDialogs::askToQuitOthers(const QuitOthersAnswered &answered) {
    QuitOthersAlert::ask(m_parent, answered);
}

// A new alert is built for each question from the stored parent and chooser, so no state carries
// over from one question to the next.
void WidgetSwitchDialogs::askForOpenTarget(const OpenTargetAnswered &answered) {
    OpenTargetAlert(m_parent, m_chooser).ask(answered);
}

} // namespace moorvane
