#pragma once

#include <QWidget>

class QLabel;

namespace moorvane {

class QuietCapsuleButton;

// What the strip shows for a dock without any tile: a line saying so and the three ways to
// start it.
class StripEmptyState final : public QWidget {
    Q_OBJECT

public:
    explicit StripEmptyState(QWidget *parent = nullptr);

    QuietCapsuleButton *addApplicationButton() const { return m_addApplication; }
    QuietCapsuleButton *addSpacerButton() const { return m_addSpacer; }
    QuietCapsuleButton *addFolderButton() const { return m_addFolder; }

    static constexpr int minimumHeight = 96;

Q_SIGNALS:
    void addApplicationRequested();
    void addSpacerRequested();
    void addFolderRequested();

private:
    void restyle();

    QLabel *m_headline;
    QLabel *m_detail;
    QuietCapsuleButton *m_addApplication;
    QuietCapsuleButton *m_addSpacer;
    QuietCapsuleButton *m_addFolder;
};

} // namespace moorvane
