#pragma once

#include <QFileDialog>
#include <functional>
#include <optional>

namespace moorvane {

// A file dialog that chooses one application as the system's open panel does: an application
// bundle, a folder whose name ends in ".app", or on a Linux desktop an application's desktop
// entry, a file whose name ends in ".desktop". Folders can be browsed, and opening a bundle
// (double-clicking it, or Enter) chooses it instead of entering it. Anything else cannot be
// chosen.
class ApplicationBundleDialog final : public QFileDialog {
    Q_OBJECT

public:
    ApplicationBundleDialog(QWidget *parent, const QString &title, const QString &startFolder);

    // Opens the dialog in front and returns at once; `chosen` gets the chosen bundle, or none
    // when cancelled.
    static void choose(QWidget *parent, const QString &title, const QString &startFolder,
                       const std::function<void(const std::optional<QString> &path)> &chosen);

    // The bundle chosen; empty until one is.
    QString chosen() const { return m_chosen; }

    // A bundle folder or a desktop entry file.
    static bool isApplicationBundle(const QString &path);

    void accept() override;

private:
    void takeIfBundle(const QString &path);

    QString m_chosen;
};

} // namespace moorvane
