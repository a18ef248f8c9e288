#pragma once

class QWidget;

namespace moorvane {

// Keeps a widget that is only decoration, or only a place to click, away from screen readers:
// it reports itself invisible, with no children, so readers skip it while its parent still
// names what it shows.
class AccessibilityHiding {
public:
    // Must come before anything asks for the widget's accessible interface.
    static void hide(QWidget *widget) { setHidden(widget, true); }
    static void setHidden(QWidget *widget, bool hidden);
    static bool isHidden(const QWidget *widget);
};

} // namespace moorvane
