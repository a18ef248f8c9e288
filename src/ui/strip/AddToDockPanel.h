#pragma once

#include <QFileDialog>
#include <QStringList>
#include <functional>

namespace moorvane {

// The panel that picks folders or files for the documents side. It runs beside the window
// without blocking it; when the user confirms, the chosen paths are handed over once, in the
// order the panel lists them, and a cancelled panel hands over nothing. It deletes itself when
// closed.
class AddToDockPanel final : public QFileDialog {
    Q_OBJECT

public:
    enum class Kind { folders, files };
    using Chosen = std::function<void(const QStringList &paths)>;

    // Shows a new panel and returns it.
    static AddToDockPanel *open(Kind kind, QWidget *parent, const Chosen &chosen);

    Kind kind() const { return m_kind; }

    static inline const QString foldersTitle = QStringLiteral("Add a folder to this dock");
    static inline const QString foldersPrompt = QStringLiteral("Add Folder");
    static inline const QString filesTitle = QStringLiteral("Add a file to this dock");
    static inline const QString filesPrompt = QStringLiteral("Add File");

private:
    AddToDockPanel(Kind kind, QWidget *parent);

    Kind m_kind;
};

} // namespace moorvane
