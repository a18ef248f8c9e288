/*
 * Builds the sidebar's list, one item per pane in all() order, each tagged with its pane, and
 * reports the user's choice through paneChosen. setCurrentPane selects by the pane's index with
 * signals blocked, so a choice made in code never echoes back. The tiles are repainted whenever
 * the style environment changes, as each is drawn in the appearance of the moment.
 */
#include "ui/settings/SettingsSidebar.h"

#include "ui/settings/PaneTileIcon.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/StyledLabel.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace moorvane {

namespace {

constexpr int sidebarInset = 10;

// Each item stores its pane as an int under this role, so currentPane reads the pane from the item
// itself rather than from its row number.
constexpr int paneRole = Qt::UserRole;

} // namespace

SettingsSidebar::SettingsSidebar(const QString &versionText, QWidget *parent)
    : QWidget(parent)
    , m_list(new QListWidget(this))
    , m_version(new StyledLabel(versionText, TextStyle::caption, ThemedColor::secondary(), this)) {
    setFixedWidth(width);
    m_list->setAccessibleName(QStringLiteral("Settings"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setIconSize(QSize(PaneTileIcon::side, PaneTileIcon::side));
    m_list->setSpacing(2);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The window's colour shows through, as a sidebar's does; the rest of the palette keeps
    // following the appearance.
    QPalette clear = m_list->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    m_list->setPalette(clear);
    for (const SettingsPane pane : SettingsPanes::all()) {
        auto *item = new QListWidgetItem(SettingsPanes::title(pane), m_list);
        item->setData(paneRole, static_cast<int>(pane));
        item->setSizeHint(QSize(0, 28));
    }
    drawIcons();
    connect(&StyleEnvironment::instance(), &StyleEnvironment::changed, this,
            &SettingsSidebar::drawIcons);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 comes when the list has no current item; there is then no pane to report.
        if (row >= 0) {
            Q_EMIT paneChosen(currentPane());
        }
    });

    m_version->setAccessibleName(QStringLiteral("Version ") + versionText);
    // These margins subtract the layout's inset of 10, so the version text sits 10 + (20 − 10) =
    // 20 from the sidebar's edge.
    m_version->setContentsMargins(20 - sidebarInset, 12, 20 - sidebarInset, 12);

    auto *layout = new QVBoxLayout(this);
    // The rows keep off the window's edge, as a sidebar's do; the version line stays 20 in.
    layout->setContentsMargins(sidebarInset, 8, sidebarInset, 0);
    layout->setSpacing(0);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_version);
}

SettingsPane SettingsSidebar::currentPane() const {
    const QListWidgetItem *item = m_list->currentItem();
    return item ? static_cast<SettingsPane>(item->data(paneRole).toInt()) : SettingsPane::general;
}

void SettingsSidebar::setCurrentPane(SettingsPane pane) {
    const QSignalBlocker quiet(m_list);
    // Blocking keeps currentRowChanged from firing paneChosen, which would store and show the pane
    // a second time.
    m_list->setCurrentRow(static_cast<int>(SettingsPanes::all().indexOf(pane)));
}

void SettingsSidebar::drawIcons() {
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem *item = m_list->item(row);
        item->setIcon(PaneTileIcon::icon(static_cast<SettingsPane>(item->data(paneRole).toInt())));
    }
}

} // namespace moorvane
