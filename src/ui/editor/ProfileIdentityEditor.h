#pragma once

#include "ui/editor/SwatchPalette.h"

#include <QPointer>
#include <QWidget>

namespace moorvane {

class DockNameField;
class DockDraft;
class PressableButton;

// The selected dock's colour, as a dot that opens the palette, and its name, edited in place.
class ProfileIdentityEditor final : public QWidget {
    Q_OBJECT

public:
    explicit ProfileIdentityEditor(DockDraft &draft, QWidget *parent = nullptr);

    PressableButton *colorButton() const { return m_colorButton; }
    DockNameField *nameField() const { return m_name; }
    // The palette while it is open.
    SwatchPalette *palette() const { return m_palette; }
    void showColors();

private:
    void showDraftColor();

    DockDraft &m_draft;
    PressableButton *m_colorButton;
    DockNameField *m_name;
    QPointer<SwatchPalette> m_palette;
};

} // namespace moorvane
