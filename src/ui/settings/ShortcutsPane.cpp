/*
 * Builds the shortcut settings form: one section whose rows are a recorder per dock plus the
 * next-dock recorder, and an untitled section holding the notice checkbox. The constructor
 * subscribes to the store's libraryChanged, so followLibrary() adds, removes and reorders dock
 * rows in library order while keeping the rows of docks that stay. refresh() reads the registry
 * and the user defaults into every recorder and the checkbox. Both end in followScreen(), which
 * sets reading and Tab order over the section's rows and then the checkbox.
 */
#include "ui/settings/ShortcutsPane.h"

#include "core/shortcuts/HotkeyNames.h"
#include "core/store/DockLibraryStore.h"
#include "ui/style/ColorDot.h"
#include "ui/access/ScreenOrder.h"
#include "ui/settings/ShortcutRecorder.h"
#include "ui/notice/SwitchHUD.h"
#include "ui/settings/DockShortcutRow.h"
#include "ui/settings/FormSection.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSet>
#include <QSignalBlocker>

namespace moorvane {

ShortcutsPane::ShortcutsPane(DockLibraryStore &store, platform::ShortcutRegistry &registry,
                             platform::UserDefaults &defaults, QWidget *parent)
    : SettingsForm(QStringLiteral("Shortcuts"), parent)
    , m_store(store)
    , m_defaults(defaults)
    , m_registry(registry)
    , m_section(addSection(QStringLiteral("Keyboard Shortcuts"),
                           QStringLiteral("Shortcuts work in any app.")))
    , m_nextDock(new ShortcutRecorder(HotkeyNames::nextDock(), registry))
    , m_notice(new QCheckBox(QStringLiteral("Show a notice when the dock changes"))) {
    // The same width as the dock rows' recorders, so the recorders line up in one column.
    m_nextDock->setFixedWidth(DockShortcutRow::recorderWidth);
    m_nextDock->setAccessibleLabel(QStringLiteral("Shortcut for Switch to Next Dock"));
    m_section->addLabelledRow(QStringLiteral("Switch to Next Dock"), m_nextDock);

    // Only a user's click writes the setting: setChecked() from refresh() does not emit clicked.
    connect(m_notice, &QCheckBox::clicked, this,
            [this](bool shown) { SwitchHUD::setEnabledIn(m_defaults, shown); });
    auto *noticeRow = new QWidget;
    auto *noticeLayout = new QHBoxLayout(noticeRow);
    noticeLayout->addWidget(m_notice);
    noticeLayout->addStretch(1);
    // An untitled section, so only its note and the checkbox row show below the shortcuts section.
    addSection(QString(), QStringLiteral("The notice shows after a switch from a shortcut, the "
                                         "Shortcuts app, a Focus, or a display change."))
        ->addRow(noticeRow);

    connect(&m_store, &DockLibraryStore::libraryChanged, this, &ShortcutsPane::followLibrary);
    // followLibrary() runs before refresh(), so the dock rows exist when refresh() reaches their
    // recorders.
    followLibrary();
    refresh();
}

void ShortcutsPane::refresh() {
    for (DockShortcutRow *row : std::as_const(m_rows)) {
        row->recorder()->refresh();
    }
    m_nextDock->refresh();
    // Blocks the box's signals while it is set from the stored value, so showing that value is not
    // taken as a change.
    const QSignalBlocker quiet(m_notice);
    m_notice->setChecked(SwitchHUD::isEnabledIn(m_defaults));
    followScreen();
}

QList<DockShortcutRow *> ShortcutsPane::dockRows() const {
    QList<DockShortcutRow *> rows;
    // Keeps only the section's rows that are DockShortcutRow, in section order, so the next-dock
    // row and any other row are left out.
    for (QWidget *row : m_section->rows()) {
        if (auto *dockRow = qobject_cast<DockShortcutRow *>(row)) {
            rows.append(dockRow);
        }
    }
    return rows;
}

void ShortcutsPane::followLibrary() {
    // Rows of docks that stay are kept, so a recording under way in one of them goes on.
    const QList<DockProfile> &docks = m_store.library().profiles;
    // The ids of the docks the library holds now; a row whose id is not among them leaves the
    // section and the map in one pass, which goes on from the iterator erase() returns.
    QSet<QUuid> present;
    for (const DockProfile &dock : docks) {
        present.insert(dock.id);
    }
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (!present.contains(it.key())) {
            m_section->removeRow(it.value());
            it = m_rows.erase(it);
        } else {
            ++it;
        }
    }
    int index = 0;
    for (const DockProfile &dock : docks) {
        // A reference into m_rows: operator[] adds a null entry for a new dock, and the new row
        // fills it.
        DockShortcutRow *&row = m_rows[dock.id];
        if (!row) {
            row = new DockShortcutRow(dock.id, m_registry);
        }
        // Name and colour are set on every pass, so a renamed or recoloured dock shows on a kept
        // row too.
        row->setDock(dock.name, ColorDot::colorOf(dock.color));
        // index is the dock's place in the library; a row already at that place in the section is
        // left where it is, and only rows out of place are inserted there.
        if (m_section->rows().indexOf(row) != index) {
            m_section->insertRow(index, row);
        }
        ++index;
    }
    followScreen();
}

void ShortcutsPane::followScreen() {
    // Rows made later (a dock added while the window is open) still read and take Tab in the
    // order of the rows; again once the pane is in its window, where Qt lays its focus chain
    // anew.
    ScreenOrder::setReadingOrder(m_section->rows());
    // The checkbox closes the Tab order, after every row of the section.
    QList<QWidget *> inOrder = m_section->rows();
    inOrder.append(m_notice);
    ScreenOrder::setTabOrder(inOrder);
}

} // namespace moorvane
