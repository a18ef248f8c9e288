#pragma once

#include "core/model/KeepOpenApp.h"
#include "ui/settings/SettingsForm.h"

#include <QString>
#include <functional>
#include <optional>

class QPushButton;

namespace moorvane {

class DockLibraryStore;
class FormSection;
class KeepOpenRow;
class StyledLabel;

namespace platform {
class BundleInspector;
}

// The applications that a dock's "Quit Apps Not in This Dock" never quits.
class KeepOpenPane final : public SettingsForm {
    Q_OBJECT

public:
    // Asks for a bundle and gives the answer later; none when the user gave up.
    using ChooseApplication = std::function<void(
        QWidget *parent, const std::function<void(const std::optional<QString> &path)> &chosen)>;

    // `chooseApplication` asks the user for a bundle; a file dialog starting in
    // `applicationsFolder` when not given.
    KeepOpenPane(DockLibraryStore &store, const platform::BundleInspector &bundles,
                 const QString &applicationsFolder, ChooseApplication chooseApplication,
                 QWidget *parent = nullptr);

    // Asks for an application and keeps it open from now on, once.
    void addKeepOpenApp();
    void keep(const std::optional<QString> &path);

    QList<KeepOpenRow *> appRows() const;
    StyledLabel *emptyText() const { return m_empty; }
    QPushButton *addButton() const { return m_add; }

private:
    void showApps();
    void remove(const KeepOpenApp &app);

    DockLibraryStore &m_store;
    const platform::BundleInspector &m_bundles;
    QString m_applicationsFolder;
    ChooseApplication m_chooseApplication;
    FormSection *m_section;
    QWidget *m_emptyRow;
    StyledLabel *m_empty;
    QPushButton *m_add;
};

} // namespace moorvane
