#pragma once

#include "core/switching/SwitchDialogs.h"
#include "ui/dialogs/OpenTargetAlert.h"

#include <QPointer>
#include <QWidget>

namespace moorvane {

// Puts the switching questions to the user in alerts, in front of the parent while it lives.
class WidgetSwitchDialogs final : public SwitchDialogs {
public:
    explicit WidgetSwitchDialogs(
        QWidget *parent = nullptr,
        OpenTargetAlert::FileOrFolderChooser chooser = OpenTargetAlert::chooseWithFileDialog);

    void askToQuitOthers(const QuitOthersAnswered &answered) override;
    void askForOpenTarget(const OpenTargetAnswered &answered) override;

private:
    QPointer<QWidget> m_parent;
    OpenTargetAlert::FileOrFolderChooser m_chooser;
};

} // namespace moorvane
