#pragma once

#include "ui/style/ThemedColor.h"

#include <QWidget>
#include <optional>

namespace moorvane {

// A see-through material laid behind content: the heads-up display's, a popover's, or the
// opaque window background. When the user asks for reduced transparency it shows the window
// background instead of the given material, and switches back when they stop asking, without
// the window being reopened.
//
// Behind-window blending lets the desktop show through: it needs a window with a translucent
// background (Qt::WA_TranslucentBackground), which its host makes. Within-window blending
// lays the material over the window's own content.
class VisualEffectBackground final : public QWidget {
    Q_OBJECT

public:
    enum class Material { hudWindow, popover, windowBackground };
    enum class BlendingMode { behindWindow, withinWindow };

    explicit VisualEffectBackground(Material material = Material::hudWindow,
                                    BlendingMode blending = BlendingMode::behindWindow,
                                    QWidget *parent = nullptr);

    // The material asked for, and the one shown now.
    Material material() const { return m_material; }
    void setMaterial(Material material);
    Material shownMaterial() const;
    BlendingMode blendingMode() const { return m_blending; }

    // Rounds the material's corners (continuous corners); 0 leaves it rectangular.
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);

    // A hairline 1 point wide just inside the material's edge, keeping it apart from a
    // background of its own colour.
    void setBorder(const std::optional<ThemedColor> &color);

    // The material's colour in the current appearance.
    QColor materialColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Material m_material;
    BlendingMode m_blending;
    qreal m_cornerRadius = 0;
    std::optional<ThemedColor> m_border;
};

} // namespace moorvane
