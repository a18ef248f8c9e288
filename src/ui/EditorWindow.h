#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace moorvane {

class DockStore;

// The one editor window: borderless, with Moorvane's own window buttons over the top-left
// corner and a row to move it by. It holds the editor of the selected dock.
class EditorWindow final : public QWidget {
    Q_OBJECT

public:
    explicit EditorWindow(DockStore &store, QWidget *parent = nullptr);

    // The window's identity among the application's windows.
    static constexpr const char *identifier = "main";
    static constexpr int defaultWidth = 780;
    static constexpr int defaultHeight = 168;
    static constexpr int titleRowHeight = 30;

    // Where the editor's content goes, under the title row.
    QVBoxLayout *contentLayout() const { return m_content; }

private:
    void showSelection();

    DockStore &m_store;
    QVBoxLayout *m_content;
    QLabel *m_summary;
};

} // namespace moorvane
