#pragma once

#include "core/model/DockAppearance.h"

#include <QDialog>
#include <QList>
#include <functional>

class QCheckBox;
class QPushButton;

namespace moorvane {

class AppearanceSlider;
class DockDraft;
class SegmentedPicker;

// "Dock Appearance": the Dock settings the dock being edited may carry. A dock without
// settings starts from what the Dock shows now, switched off, so that turning them on starts
// from the familiar values. "Done" keeps the edit in the draft (a dock that had settings keeps
// them, switched off or not); nothing reaches the Dock until the dock is saved or used.
class DockAppearanceSheet final : public QDialog {
    Q_OBJECT

public:
    // `liveAppearance` reads the Dock's settings now; `lacked` names the settings the dock
    // being driven does not have, which stay disabled, saying why.
    DockAppearanceSheet(DockDraft &draft, std::function<DockAppearance()> liveAppearance,
                        QWidget *parent = nullptr, const QStringList &lacked = {});

    // "This dock has no such setting; …".
    static QString lackedReason();

    static constexpr int sheetWidth = 460;
    static constexpr int padding = 20;

    // The settings as edited so far.
    const DockAppearance &value() const { return m_value; }

    QCheckBox *useSettingsToggle() const { return m_useSettings; }
    AppearanceSlider *sizeSlider() const { return m_size; }
    QCheckBox *magnificationToggle() const { return m_magnification; }
    AppearanceSlider *magnifiedSizeSlider() const { return m_magnifiedSize; }
    SegmentedPicker *positionPicker() const { return m_position; }
    QCheckBox *autohideToggle() const { return m_autohide; }
    QCheckBox *recentsToggle() const { return m_recents; }
    QPushButton *copyButton() const { return m_copy; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *doneButton() const { return m_done; }

private:
    DockAppearance readLive() const;
    void load(const DockAppearance &value);
    void followValue();
    void finish();

    DockDraft &m_draft;
    std::function<DockAppearance()> m_liveAppearance;
    DockAppearance m_value;
    QCheckBox *m_useSettings;
    AppearanceSlider *m_size;
    QCheckBox *m_magnification;
    AppearanceSlider *m_magnifiedSize;
    SegmentedPicker *m_position;
    QCheckBox *m_autohide;
    QCheckBox *m_recents;
    QPushButton *m_copy;
    QPushButton *m_cancel;
    QPushButton *m_done;
    // The rows that follow the first toggle.
    QList<QWidget *> m_settingsRows;
    // The rows of settings the dock being driven does not have.
    QList<QWidget *> m_lackedRows;
};

} // namespace moorvane
