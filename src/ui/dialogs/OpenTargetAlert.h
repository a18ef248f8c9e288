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
    // Gets the file or folder the user picked; none when the user gave up.
    using FileOrFolderChosen = std::function<void(const std::optional<QString> &path)>;
    // Lets the user pick one existing file or folder, answering later through `chosen`.
    using FileOrFolderChooser =
        std::function<void(QWidget *parent, const FileOrFolderChosen &chosen)>;

    explicit OpenTargetAlert(QWidget *parent = nullptr,
                             FileOrFolderChooser chooser = chooseWithFileDialog);

    // Opens the question and returns at once; `answered` gets the answer once the user has
    // given it, after the file chooser when the user asks for it.
    void ask(const SwitchDialogs::OpenTargetAnswered &answered) const;

    // The chooser used unless another is given: a file dialog that takes a file or a folder.
    static void chooseWithFileDialog(QWidget *parent, const FileOrFolderChosen &chosen);

private:
    QPointer<QWidget> m_parent;
    FileOrFolderChooser m_chooser;
};

} // namespace moorvane
