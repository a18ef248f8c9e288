#pragma once

#include <QToolButton>

namespace moorvane {

// The borderless minus-in-a-circle that removes a row of a list (a display rule, an
// application kept open): red, as it destroys something, in a 28 × 28 point frame that takes
// clicks everywhere, reached with Tab and pressed with Space.
class RemoveRowButton final : public QToolButton {
    Q_OBJECT

public:
    // `help` is its help text, `accessibleName` what a screen reader calls it.
    RemoveRowButton(const QString &help, const QString &accessibleName, QWidget *parent = nullptr);

    static constexpr int side = 28;
};

} // namespace moorvane
