#pragma once

#include "ui/style/SymbolIcon.h"

#include <QWidget>

namespace moorvane {

// A symbol on its own, beside text of the given point size (a warning triangle in an error
// bar, a badge on a tile). Screen readers meet it as an image named by its description, or not
// at all when it has none: then it only repeats what the text beside it says.
class SymbolView final : public QWidget {
    Q_OBJECT

public:
    SymbolView(Symbol symbol, qreal points, const SymbolStyle &style = {},
               QWidget *parent = nullptr);

    Symbol symbol() const { return m_symbol; }
    SymbolStyle symbolStyle() const { return m_style; }
    // Given before the view is first shown to a screen reader.
    void setDescription(const QString &description);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Symbol m_symbol;
    qreal m_points;
    SymbolStyle m_style;
};

} // namespace moorvane
