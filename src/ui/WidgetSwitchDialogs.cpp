/*
 * Opens each switch question as a new alert, built from the stored parent and chooser.
 */
#include "ui/WidgetSwitchDialogs.h"

#include "ui/QuitOthersAlert.h"

#include <utility>

namespace moorvane {

WidgetSwitchDialogs::WidgetSwitchDialogs(QWidget *parent,
                                         OpenTargetAlert::FileOrFolderChooser chooser)
    : m_parent(parent)
    , m_chooser(std::move(chooser)) {}

bool WidgetSwitchDialogs::askToQuitOthers() {
    // A new alert is built on every call, so no answer carries over between questions.
    return QuitOthersAlert(m_parent).ask();
}

SwitchDialogs::OpenTargetAnswer WidgetSwitchDialogs::askForOpenTarget() {
    return OpenTargetAlert(m_parent, m_chooser).ask();
}

} // namespace moorvane
