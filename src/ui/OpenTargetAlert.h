#pragma once

#include "core/switching/SwitchDialogs.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace moorvane {

// Asks for the web address, file or folder an application opens when its dock is used.
class OpenTargetAlert {
public:
    // Lets the user pick one existing file or folder; none when the user gives up.
    using FileOrFolderChooser = std::function<std::optional<QString>(QWidget *parent)>;

    explicit OpenTargetAlert(QWidget *parent = nullptr,
                             FileOrFolderChooser chooser = chooseWithFileDialog);

    // Blocks until the user answers, including the file chooser when the user asks for it.
    SwitchDialogs::OpenTargetAnswer ask() const;

    // The chooser used unless another is given: a file dialog that takes a file or a folder.
    static std::optional<QString> chooseWithFileDialog(QWidget *parent);

private:
    QPointer<QWidget> m_parent;
    FileOrFolderChooser m_chooser;
};

} // namespace moorvane
