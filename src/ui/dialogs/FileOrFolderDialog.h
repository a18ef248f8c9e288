#pragma once

#include <QFileDialog>
#include <QString>
#include <functional>
#include <optional>

namespace moorvane {

// A file dialog that chooses one existing file or one folder.
//
// Qt's file dialog chooses either files or folders, never both: Directory mode refuses files,
// and AnyFile mode, which takes both, only opens a folder when it is accepted and takes names
// that do not exist. In AnyFile mode this dialog accepts the selection whenever it is one
// existing file or folder; a double click still enters a folder. The native dialog's
// behaviour cannot be changed this way, so it is never used.
class FileOrFolderDialog final : public QFileDialog {
    Q_OBJECT

public:
    FileOrFolderDialog(QWidget *parent, const QString &title);

    // Opens the dialog in front and returns at once; `chosen` gets the chosen path, or none
    // when cancelled.
    static void choose(QWidget *parent, const QString &title,
                       const std::function<void(const std::optional<QString> &path)> &chosen);

    void accept() override;
};

} // namespace moorvane
