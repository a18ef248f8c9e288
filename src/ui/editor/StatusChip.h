#pragma once

#include <QWidget>

namespace moorvane {

class DockDraft;

// The selected dock's status ("On Dock · 12 items" and the like) on a capsule whose colours say
// whether it is being applied, has unsaved changes, or is what the Dock shows.
class StatusChip final : public QWidget {
    Q_OBJECT

public:
    enum class State { applying, dirty, current, neutral };

    explicit StatusChip(DockDraft &draft, QWidget *parent = nullptr);

    State state() const;
    QString text() const { return m_text; }
    QColor textColor() const;
    QColor fillColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    DockDraft &m_draft;
    QString m_text;
};

} // namespace moorvane
