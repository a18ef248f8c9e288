/*
 * Shows the library's always-keep-open apps as rows above an Add App button, rebuilding them from
 * the store on each libraryChanged. Adding goes through a chooser (the injected one, or
 * ApplicationBundleDialog) whose answer reaches keep. keep turns the path into an identifier and a
 * display name, then writes the extended list back. Removing writes the list back without that
 * app. Every change goes to the store, and the rows follow from its signal.
 */
#include "ui/settings/KeepOpenPane.h"

#include "core/dock/DockTileParser.h"
#include "core/store/DockLibraryStore.h"
#include "ui/dialogs/ApplicationBundleDialog.h"
#include "ui/settings/FormSection.h"
#include "ui/settings/KeepOpenRow.h"
#include "ui/style/StyledLabel.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>

namespace moorvane {

KeepOpenPane::KeepOpenPane(DockLibraryStore &store, const platform::BundleInspector &bundles,
                           const QString &applicationsFolder, ChooseApplication chooseApplication,
                           QWidget *parent)
    : SettingsForm(QStringLiteral("Keep Open"), parent)
    , m_store(store)
    , m_bundles(bundles)
    , m_applicationsFolder(applicationsFolder)
    , m_chooseApplication(std::move(chooseApplication))
    , m_section(addSection(QStringLiteral("Apps to Keep Open"),
                           QStringLiteral("A dock with Quit Apps Not in This Dock never quits "
                                          "these apps. Finder and Moorvane are always kept.")))
    , m_emptyRow(new QWidget)
    , m_empty(new StyledLabel(QStringLiteral("No apps yet. Finder and Moorvane are always kept."),
                              TextStyle::body, ThemedColor::secondary()))
    , m_add(new QPushButton(QStringLiteral("Add App…"))) {
    m_empty->setWordWrap(true);
    (new QHBoxLayout(m_emptyRow))->addWidget(m_empty);
    m_section->addRow(m_emptyRow);

    auto *addRow = new QWidget;
    auto *addLayout = new QHBoxLayout(addRow);
    addLayout->addStretch(1);
    addLayout->addWidget(m_add);
    m_section->addRow(addRow);
    connect(m_add, &QPushButton::clicked, this, &KeepOpenPane::addKeepOpenApp);

    connect(&m_store, &DockLibraryStore::libraryChanged, this, &KeepOpenPane::showApps);
    showApps();
}

QList<KeepOpenRow *> KeepOpenPane::appRows() const {
    QList<KeepOpenRow *> rows;
    for (QWidget *row : m_section->rows()) {
        if (auto *appRow = qobject_cast<KeepOpenRow *>(row)) {
            rows.append(appRow);
        }
    }
    return rows;
}

void KeepOpenPane::showApps() {
    for (KeepOpenRow *row : appRows()) {
        m_section->removeRow(row);
    }
    const QList<KeepOpenApp> apps = m_store.library().alwaysKeepOpen.value_or(QList<KeepOpenApp>{});
    int index = 0;
    for (const KeepOpenApp &app : apps) {
        auto *row = new KeepOpenRow(app);
        connect(row, &KeepOpenRow::removeRequested, this, &KeepOpenPane::remove);
        // Counting up from 0 places the apps above the empty-text row and the Add row, which were
        // added first and so stay last.
        m_section->insertRow(index++, row);
    }
    m_emptyRow->setVisible(apps.isEmpty());
}

void KeepOpenPane::remove(const KeepOpenApp &app) {
    QList<KeepOpenApp> apps = m_store.library().alwaysKeepOpen.value_or(QList<KeepOpenApp>{});
    // removeAll drops every equal entry, so duplicates would go in one click.
    apps.removeAll(app);
    m_store.setAlwaysKeepOpen(apps);
}

void KeepOpenPane::addKeepOpenApp() {
    // The QPointer lets the callback notice that the pane was destroyed while the chooser was
    // open, and then do nothing.
    const QPointer<KeepOpenPane> self(this);
    const auto chosen = [this, self](const std::optional<QString> &path) {
        if (self) {
            keep(path);
        }
    };
    // An injected chooser takes the place of the dialog.
    if (m_chooseApplication) {
        m_chooseApplication(this, chosen);
    } else {
        ApplicationBundleDialog::choose(this, QStringLiteral("Keep this app open"),
                                        m_applicationsFolder, chosen);
    }
}

void KeepOpenPane::keep(const std::optional<QString> &path) {
    // A cancelled choice (none) or an empty path changes nothing.
    if (!path || path->isEmpty()) {
        return;
    }
    const DockTileParser bundles(m_bundles);
    // Quitting goes by identifier: an application without one cannot be kept, and a folder
    // that merely looks like an application is not worth a word.
    const std::optional<QString> identifier = bundles.bundleIdentifier(*path);
    if (!identifier) {
        return;
    }
    const KeepOpenApp app{*identifier, bundles.displayName(*path)};
    QList<KeepOpenApp> apps = m_store.library().alwaysKeepOpen.value_or(QList<KeepOpenApp>{});
    // An app equal to one already listed, under KeepOpenApp's comparison, is not added twice.
    if (apps.contains(app)) {
        return;
    }
    apps.append(app);
    m_store.setAlwaysKeepOpen(apps);
}

} // namespace moorvane
