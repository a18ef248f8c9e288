/*
 * Implements the Add Application sheet. A stacked result area holds three pages in a fixed order:
 * loading at index 0, the list at 1 and the empty message at 2. The background scan starts on the
 * first show, and its finished signal builds one row per app through setApps. After that, typing
 * in the search field only hides and shows the rows that already exist; they are not rebuilt. A
 * click on a row, or a bundle picked through browse, goes to add, which closes the sheet only when
 * the draft accepts the path.
 */
#include "ui/editor/AddAppSheet.h"

#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "ui/dialogs/ApplicationBundleDialog.h"
#include "ui/icons/InstalledAppScan.h"
#include "ui/editor/InstalledAppRow.h"
#include "ui/style/ProgressSpinner.h"
#include "ui/style/QuietCapsuleButton.h"
#include "ui/style/StyledLabel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace moorvane {

namespace {

constexpr int rowSpacing = 12;
constexpr int spinnerSide = 16;
constexpr int spinnerToText = 8;

// Whether `text` contains `query`, ignoring case as the user's language does.
bool containsIgnoringCase(const QString &text, const QString &query, const QLocale &locale) {
    // Both sides are lowered with the locale, and the comparison is also case-insensitive. For
    // example, "Safari" matches the query "SAF".
    return locale.toLower(text).contains(locale.toLower(query), Qt::CaseInsensitive);
}

// Wraps a layout in a page with equal stretch above and below, which centres it vertically in the
// result area.
QWidget *centred(QLayout *content, QWidget *parent) {
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    column->addLayout(content);
    column->addStretch(1);
    return page;
}

} // namespace

AddAppSheet::AddAppSheet(DockDraft &draft,
                         std::shared_ptr<const platform::InstalledAppScanner> scanner,
                         const QString &applicationsFolder, AppIconService *icons, QWidget *parent)
    : QDialog(parent)
    , m_draft(draft)
    , m_applicationsFolder(applicationsFolder)
    , m_icons(icons)
    , m_scan(new InstalledAppScan(std::move(scanner), this))
    , m_search(new QLineEdit(this))
    , m_browse(new QuietCapsuleButton(QStringLiteral("Browse…"), this))
    , m_results(new QStackedWidget(this))
    , m_loadingText(new StyledLabel(QStringLiteral("Reading Applications folders…"),
                                    TextStyle::body, ThemedColor::secondary()))
    , m_list(new QScrollArea)
    , m_rowsLayout(new QVBoxLayout)
    , m_emptyText(new StyledLabel(QString(), TextStyle::body, ThemedColor::secondary())) {
    const QString title = QStringLiteral("Add Application");
    setWindowTitle(title);
    setAccessibleName(title);
    setFixedSize(sheetWidth, sheetHeight);

    // The title row.
    auto *heading = new StyledLabel(title, SystemFont::forStyle(TextStyle::title3, QFont::DemiBold),
                                    std::nullopt, this);
    heading->setAccessibleName(title);
    m_browse->setAccessibleName(QStringLiteral("Browse…"));
    connect(m_browse, &QAbstractButton::clicked, this, &AddAppSheet::browse);
    auto *cancel = new PressableButton(this);
    cancel->setText(QStringLiteral("Cancel"));
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    cancel->setStatic(false);
    cancel->setFocusShape(MoorvaneFocusShape::rounded(8));
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(heading);
    titleRow->addStretch(1);
    titleRow->addWidget(m_browse);
    titleRow->addWidget(cancel);

    m_search->setPlaceholderText(QStringLiteral("Search applications"));
    m_search->setAccessibleName(QStringLiteral("Search applications"));
    m_search->setClearButtonEnabled(false);
    connect(m_search, &QLineEdit::textChanged, this, &AddAppSheet::showResults);

    // While the folders are read.
    auto *spinner = new ProgressSpinner(spinnerSide);
    auto *loadingRow = new QHBoxLayout;
    loadingRow->setSpacing(spinnerToText);
    loadingRow->addStretch(1);
    loadingRow->addWidget(spinner);
    loadingRow->addWidget(m_loadingText);
    loadingRow->addStretch(1);
    // Index 0 is the loading page. showResults selects the pages by these indices, so the order of
    // the three addWidget calls must not change.
    m_results->addWidget(centred(loadingRow, m_results));

    // The list.
    auto *rows = new QWidget;
    rows->setAccessibleName(QStringLiteral("Applications"));
    rows->setBackgroundRole(QPalette::Window);
    rows->setLayout(m_rowsLayout);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    m_rowsLayout->addStretch(1);
    m_list->setWidget(rows);
    m_list->setWidgetResizable(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setAccessibleName(QStringLiteral("Applications"));
    // Index 1: the scrolling list of rows.
    m_results->addWidget(m_list);

    // Nothing to list.
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_emptyText->setWordWrap(true);
    auto *emptyBrowse = new QuietCapsuleButton(QStringLiteral("Browse…"));
    emptyBrowse->setAccessibleName(QStringLiteral("Browse…"));
    connect(emptyBrowse, &QAbstractButton::clicked, this, &AddAppSheet::browse);
    auto *emptyColumn = new QVBoxLayout;
    emptyColumn->setSpacing(rowSpacing);
    emptyColumn->addWidget(m_emptyText);
    emptyColumn->addWidget(emptyBrowse, 0, Qt::AlignHCenter);
    // Index 2: the empty message, with its own Browse button, which leads to the same browse
    // method as the title row's button.
    m_results->addWidget(centred(emptyColumn, m_results));
    m_results->setMinimumHeight(resultMinimumHeight);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(rowSpacing);
    layout->addLayout(titleRow);
    layout->addWidget(m_search);
    layout->addWidget(m_results, 1);

    connect(m_scan, &InstalledAppScan::finished, this, &AddAppSheet::setApps);
    // m_loading is still true at this point, so the sheet opens on the loading page.
    showResults();
}

QList<platform::InstalledApp> AddAppSheet::filtered(const QList<platform::InstalledApp> &apps,
                                                    const QString &query) {
    const QString trimmed = query.trimmed();
    // A query of only white space lists every app, in the given order. The trimmed query is also
    // what is searched for, so " saf " matches the same apps as "saf".
    if (trimmed.isEmpty()) {
        return apps;
    }
    const QLocale locale;
    QList<platform::InstalledApp> matching;
    for (const platform::InstalledApp &app : apps) {
        // An app with no bundle identifier can match only by its name.
        if (containsIgnoringCase(app.name, trimmed, locale) ||
            (app.bundleIdentifier &&
             containsIgnoringCase(*app.bundleIdentifier, trimmed, locale))) {
            matching.append(app);
        }
    }
    return matching;
}

QString AddAppSheet::emptyText(const QString &query) {
    if (query.trimmed().isEmpty()) {
        return QStringLiteral("No applications found. Use Browse to pick a bundle.");
    }
    // The query is quoted as the user typed it, surrounded by curly quotation marks.
    return QStringLiteral("No applications match \u201C") + query +
           QStringLiteral("\u201D. Use Browse to pick a bundle.");
}

QList<InstalledAppRow *> AddAppSheet::visibleRows() const {
    QList<InstalledAppRow *> shown;
    // Returns no rows while the loading or empty page is showing, even though hidden rows still
    // exist behind it.
    if (m_results->currentWidget() != m_list) {
        return shown;
    }
    for (InstalledAppRow *row : m_rows) {
        if (!row->isHidden()) {
            shown.append(row);
        }
    }
    return shown;
}

QString AddAppSheet::statusText() const {
    if (m_loading) {
        return m_loadingText->text();
    }
    // Empty while the list is showing. Otherwise it is the empty message that showResults last
    // set.
    return m_results->currentWidget() == m_list ? QString() : m_emptyText->text();
}

void AddAppSheet::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    m_search->setFocus();
    // The scan runs only once, on the first show. Later shows only move the focus back to the
    // search field.
    if (!m_scanStarted) {
        m_scanStarted = true;
        m_scan->start();
    }
}

void AddAppSheet::setApps(const QList<platform::InstalledApp> &apps) {
    // A second call replaces every row, so the list always matches the latest scan.
    qDeleteAll(m_rows);
    m_rows.clear();
    m_apps = apps;
    QWidget *list = m_list->widget();
    for (const platform::InstalledApp &app : apps) {
        auto *row = new InstalledAppRow(app, m_icons, list);
        const QString path = app.path;
        // The path is captured by value, so each row adds its own app even after m_apps is
        // replaced.
        connect(row, &QAbstractButton::clicked, this, [this, path] { add(path); });
        // Before the closing stretch.
        m_rowsLayout->insertWidget(m_rowsLayout->count() - 1, row);
        m_rows.append(row);
    }
    // This must be cleared before showResults, which stays on the loading page while loading is
    // set.
    m_loading = false;
    showResults();
}

void AddAppSheet::showResults() {
    if (m_loading) {
        m_results->setCurrentIndex(0);
        return;
    }
    const QList<platform::InstalledApp> matching = filtered(m_apps, m_search->text());
    if (matching.isEmpty()) {
        m_emptyText->setText(emptyText(m_search->text()));
        m_results->setCurrentIndex(2);
        return;
    }
    // Rows are matched to the filtered apps by id. For example, with apps a and b and a query that
    // matches only b, row a is hidden and row b is shown. Rows that share an id are shown or
    // hidden together.
    QSet<QString> listed;
    for (const platform::InstalledApp &app : matching) {
        listed.insert(app.id());
    }
    for (InstalledAppRow *row : m_rows) {
        row->setHidden(!listed.contains(row->app().id()));
    }
    m_results->setCurrentWidget(m_list);
}

ApplicationBundleDialog *AddAppSheet::browseDialog() const {
    return m_browseDialog;
}

void AddAppSheet::browse() {
    // m_browseDialog is a QPointer and the dialog deletes itself on close, so it becomes null
    // after closing. A second click while the dialog is open only brings it to the front.
    if (ApplicationBundleDialog *open = m_browseDialog) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto *dialog = new ApplicationBundleDialog(this, QStringLiteral("Choose an application"),
                                               m_applicationsFolder);
    m_browseDialog = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Window-modal: this blocks the sheet, but not other windows, while the user picks a bundle.
    dialog->setWindowModality(Qt::WindowModal);
    connect(dialog, &QDialog::accepted, this, [this, dialog] { add(dialog->chosen()); });
    dialog->open();
}

void AddAppSheet::add(const QString &path) {
    // When the draft refuses the path, the sheet stays open for another choice.
    if (m_draft.addApplication(path)) {
        accept();
    }
}

} // namespace moorvane
