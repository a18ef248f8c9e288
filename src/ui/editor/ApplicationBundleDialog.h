#pragma once

#include <QFileDialog>
#include <QString>

namespace moorvane {

// "Choose an application": a file dialog that picks one application bundle, a folder whose
// name ends in ".app" (in any case).
//
// Qt's dialog takes a bundle for an ordinary folder: Directory mode would accept any folder,
// and a double click would open the bundle to show its insides. Here only a bundle is
// accepted, choosing another folder opens it, and opening a bundle chooses it, as the
// platform's own panel treats bundles as single items. The native dialog's behaviour cannot
// be changed this way, so it is never used. Open it with open(): nothing waits for it.
class ApplicationBundleDialog final : public QFileDialog {
    Q_OBJECT

public:
    ApplicationBundleDialog(QWidget *parent, const QString &startFolder);

    static bool isApplicationBundle(const QString &path);

    // The bundle chosen, once the dialog was accepted.
    const QString &chosenBundle() const { return m_chosen; }

    void accept() override;

private:
    void choose(const QString &bundle);

    QString m_chosen;
};

} // namespace moorvane
