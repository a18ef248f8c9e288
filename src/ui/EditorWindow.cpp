/*
 * Builds the borderless editor window. Its title row holds clear space for the window buttons
 * followed by a move bar. Below it, a content column starts with a one-line summary and ends in a
 * stretch. The summary shows the draft's name and the store's status text. It is rebuilt on each
 * of four store signals, and once at construction so it shows before any signal arrives.
 */
#include "ui/EditorWindow.h"

#include "core/store/DockStore.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/WindowConfigurator.h"
#include "ui/style/WindowControls.h"
#include "ui/style/WindowMoveBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace moorvane {

EditorWindow::EditorWindow(DockStore &store, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_store(store)
    , m_content(new QVBoxLayout)
    , m_summary(new QLabel(this)) {
    setObjectName(QString::fromLatin1(identifier));
    setWindowTitle(QStringLiteral("Moorvane"));
    setAccessibleName(QStringLiteral("Moorvane"));
    resize(defaultWidth, defaultHeight);
    // Parented to the window, so Qt deletes it along with the window.
    new WindowConfigurator(this);

    // Row 1: the window buttons sit over the clear area; the rest moves the window.
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(0);
    // Space as wide as the window buttons' area, so the move bar starts after them.
    titleRow->addSpacing(WindowControls::areaWidth);
    auto *moveBar = new WindowMoveBar(this);
    moveBar->setFixedHeight(titleRowHeight);
    // Stretch factor 1: the move bar takes all the remaining width.
    titleRow->addWidget(moveBar, 1);

    // Plain text, so a dock name containing markup characters shows as typed.
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setContentsMargins(MoorvaneStyle::contentLeading, 0, 0, 0);
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(0);
    m_content->addWidget(m_summary);
    // Keeps the summary at the top; widgets added to contentLayout later go after this stretch.
    m_content->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(titleRow);
    layout->addLayout(m_content, 1);

    connect(&m_store, &DockStore::draftNameChanged, this, &EditorWindow::showSelection);
    connect(&m_store, &DockStore::libraryChanged, this, &EditorWindow::showSelection);
    connect(&m_store, &DockStore::draftItemsChanged, this, &EditorWindow::showSelection);
    connect(&m_store, &DockStore::liveSignatureChanged, this, &EditorWindow::showSelection);
    showSelection();
}

void EditorWindow::showSelection() {
    m_summary->setText(m_store.draftName() + QStringLiteral(" · ") + m_store.statusText());
}

} // namespace moorvane
