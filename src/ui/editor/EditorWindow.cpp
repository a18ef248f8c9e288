/*
 * Assembles the editor window from parts that share one DockDraft: the identity editor, dock
 * picker, status chip, overflow menu, primary actions, strip and error slot. It also holds three
 * SheetPresenters, each bound to one EditorRequests flag through its getter, setter and change
 * signal, and each given a factory that builds its sheet on demand. The window's width is bounded,
 * and its height is re-fixed to its layout's hint on every layout request. When the window shows,
 * or any application window gains focus, the library's live Dock signature is refreshed unless a
 * dock is being applied.
 */
#include "ui/editor/EditorWindow.h"

#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "ui/access/WindowCloseKeys.h"
#include "ui/editor/AddAppSheet.h"
#include "ui/editor/AddLinkSheet.h"
#include "ui/editor/DockAppearanceSheet.h"
#include "ui/editor/EditorCommands.h"
#include "ui/editor/EditorRequests.h"
#include "ui/editor/ErrorSlot.h"
#include "ui/editor/OverflowMenuButton.h"
#include "ui/editor/PrimaryActions.h"
#include "ui/editor/ProfileIdentityEditor.h"
#include "ui/editor/ProfilePickerButton.h"
#include "ui/editor/SheetPresenter.h"
#include "ui/editor/StatusChip.h"
#include "ui/strip/DockStripView.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/WindowConfigurator.h"
#include "ui/style/WindowControls.h"
#include "ui/style/WindowMoveBar.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWindow>

namespace moorvane {

namespace {

constexpr int headerInset = 8;
constexpr int trailingInset = 12;
constexpr int moveRowHeight = 28;
// Leaves some grab area for moving the window even when the header is crowded.
constexpr int moveRowMinimumWidth = 12;

} // namespace

// Later members dereference m_requests and m_commands, so both must be declared before them. The
// sheet factories capture draft and services by reference and run only when a sheet opens, so both
// must outlive the window.
EditorWindow::EditorWindow(DockDraft &draft, DockSwitcher &switcher, const Services &services,
                           QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_draft(draft)
    , m_requests(new EditorRequests(this))
    , m_commands(new EditorCommands(draft, switcher, *m_requests, this))
    , m_identity(new ProfileIdentityEditor(draft, this))
    , m_picker(new ProfilePickerButton(draft, *m_requests, this))
    , m_chip(new StatusChip(draft, this))
    , m_overflow(
          new OverflowMenuButton(draft, *m_requests, *m_commands,
                                 {.confirmQuitOthers = services.confirmQuitOthers,
                                  .addFolder = [this] { DockStripView::addFolder(m_draft, this); },
                                  .addFile = [this] { DockStripView::addFile(m_draft, this); }},
                                 this))
    , m_primary(new PrimaryActions(draft, *m_commands, this))
    , m_errors(new ErrorSlot(draft, this))
    , m_strip(new DockStripView(draft, services.strip, *m_requests, this))
    , m_addApp(new SheetPresenter(*m_requests, *this,
                                  {&EditorRequests::wantsAddApp, &EditorRequests::setWantsAddApp,
                                   &EditorRequests::wantsAddAppChanged},
                                  [&draft, &services](QWidget &window) -> QDialog * {
                                      // A new sheet is built each time the request is raised, so
                                      // it starts from the draft as it is then.
                                      return new AddAppSheet(draft, services.sheets.installedApps,
                                                             services.sheets.applicationsFolder,
                                                             services.strip.icons, &window);
                                  }))
    , m_addLink(new SheetPresenter(
          *m_requests, *this,
          {&EditorRequests::wantsAddLink, &EditorRequests::setWantsAddLink,
           &EditorRequests::wantsAddLinkChanged},
          [&draft](QWidget &window) -> QDialog * { return new AddLinkSheet(draft, &window); }))
    , m_appearance(
          new SheetPresenter(*m_requests, *this,
                             {&EditorRequests::wantsAppearance, &EditorRequests::setWantsAppearance,
                              &EditorRequests::wantsAppearanceChanged},
                             [&draft, &services](QWidget &window) -> QDialog * {
                                 // The settings the dock lacks are read from what the tiles
                                 // are told it can hold, so the two never disagree.
                                 const std::optional<DockTarget::Capabilities> &capabilities =
                                     services.strip.capabilities;
                                 // With no capabilities known, no setting is lacked, and every row
                                 // follows only the toggles.
                                 return new DockAppearanceSheet(
                                     draft, services.sheets.liveAppearance, &window,
                                     capabilities ? capabilities->lackedSettings : QStringList{});
                             })) {
    // Named for those who inspect the application's windows; Moorvane itself holds it by type.
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Moorvane"));
    setAccessibleName(QStringLiteral("Moorvane"));
    // The width is bounded here. The height is fixed in event() from the layout.
    setMinimumWidth(narrowest);
    setMaximumWidth(widest);
    resize(defaultWidth, defaultHeight);
    new WindowConfigurator(this);
    // Escape belongs to the name field and the sheets here.
    WindowCloseKeys::install(*this, WindowCloseKeys::Escape::ignored);
    // A QAction's shortcut works only once the action is added to a widget. Here the keys act
    // while this window is active.
    addActions(m_commands->all());

    // Row 1: the window buttons sit over the clear area; the rest moves the window.
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(0);
    // Leaves room for the window buttons, so the move bar does not lie under them.
    titleRow->addSpacing(WindowControls::areaWidth);
    auto *moveBar = new WindowMoveBar(this);
    moveBar->setFixedHeight(titleRowHeight);
    titleRow->addWidget(moveBar, 1);

    // Row 2: who the dock is, space to move the window by, and what can be done with it.
    auto *identity = new QHBoxLayout;
    identity->setContentsMargins(MoorvaneStyle::contentLeading, 0, 0, 0);
    identity->setSpacing(6);
    identity->addWidget(m_identity);
    identity->addWidget(m_picker);
    auto *secondMoveBar = new WindowMoveBar(this);
    secondMoveBar->setFixedHeight(moveRowHeight);
    secondMoveBar->setMinimumWidth(moveRowMinimumWidth);
    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(0, 0, trailingInset, 0);
    actions->setSpacing(8);
    actions->addWidget(m_chip);
    actions->addWidget(m_overflow);
    actions->addWidget(m_primary);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, headerInset);
    header->setSpacing(8);
    header->addLayout(identity);
    // Stretch 1 gives all the free header width to this bar, keeping a drag area between the
    // identity and the actions.
    header->addWidget(secondMoveBar, 1);
    header->addLayout(actions);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(titleRow);
    layout->addLayout(header);
    layout->addWidget(m_strip);
    // The error slot is last, so its height appearing or vanishing changes only the window's
    // bottom edge.
    layout->addWidget(m_errors);

    // The Dock may have been changed by hand while Moorvane was in the background.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *focused) {
        // A null window means the application lost focus, which needs no refresh. The signal also
        // fires for sheets and menus.
        if (focused) {
            refreshLiveDock();
        }
    });
}

bool EditorWindow::event(QEvent *event) {
    // The base handles the request first, so the layout's sizeHint already counts the change. For
    // example, when the error bar appears, the window grows by its height.
    const bool handled = QWidget::event(event);
    // As tall as what it holds: the error bar coming or going changes it.
    if (event->type() == QEvent::LayoutRequest && layout()) {
        setFixedHeight(layout()->sizeHint().height());
    }
    return handled;
}

void EditorWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    refreshLiveDock();
}

void EditorWindow::refreshLiveDock() {
    // Skipped while the library reports a dock being applied. The next focus change or show
    // refreshes it.
    if (!m_draft.library().isApplying()) {
        m_draft.library().refreshLiveSignature();
    }
}

} // namespace moorvane
