#pragma once

#include "platform/InstalledApp.h"
#include "platform/InstalledAppScanner.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <memory>

class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace moorvane {

class AppIconService;
class ApplicationBundleDialog;
class DockDraft;
class InstalledAppRow;
class InstalledAppScan;
class QuietCapsuleButton;
class StyledLabel;

// "Add Application": the installed applications, searchable by name and bundle identifier,
// and a way to pick any bundle from disk. A click adds the application to the dock being
// edited and closes the sheet; when the store refuses it (it is already there), the sheet
// stays and the store says why. The folders are read in the background when the sheet first
// shows, so it is on screen at once.
class AddAppSheet final : public QDialog {
    Q_OBJECT

public:
    // `applicationsFolder` is where "Browse…" starts; the rows show no icons without `icons`.
    AddAppSheet(DockDraft &draft, std::shared_ptr<const platform::InstalledAppScanner> scanner,
                const QString &applicationsFolder, AppIconService *icons,
                QWidget *parent = nullptr);

    static constexpr int sheetWidth = 460;
    static constexpr int sheetHeight = 500;
    static constexpr int padding = 20;
    static constexpr int resultMinimumHeight = 320;

    // The applications whose name or bundle identifier contains the query, ignoring case as the
    // user's language does, in the order given; all of them for a query of only white space.
    static QList<platform::InstalledApp> filtered(const QList<platform::InstalledApp> &apps,
                                                  const QString &query);
    // What the result area says when no application is listed.
    static QString emptyText(const QString &query);

    bool isLoading() const { return m_loading; }
    QLineEdit *searchField() const { return m_search; }
    // The rows listed now, in order.
    QList<InstalledAppRow *> visibleRows() const;
    // The words shown while loading, or when nothing is listed; empty while rows show.
    QString statusText() const;
    QuietCapsuleButton *browseButton() const { return m_browse; }
    // The browse dialog while it is open.
    ApplicationBundleDialog *browseDialog() const;

    // Opens the file dialog for a bundle; returns at once.
    void browse();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setApps(const QList<platform::InstalledApp> &apps);
    void showResults();
    void add(const QString &path);

    DockDraft &m_draft;
    QString m_applicationsFolder;
    AppIconService *m_icons;
    InstalledAppScan *m_scan;
    bool m_loading = true;
    bool m_scanStarted = false;
    QList<platform::InstalledApp> m_apps;
    QList<InstalledAppRow *> m_rows;
    QLineEdit *m_search;
    QuietCapsuleButton *m_browse;
    QStackedWidget *m_results;
    StyledLabel *m_loadingText;
    QScrollArea *m_list;
    QVBoxLayout *m_rowsLayout;
    StyledLabel *m_emptyText;
    QPointer<ApplicationBundleDialog> m_browseDialog;
};

} // namespace moorvane
