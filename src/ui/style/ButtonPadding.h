#pragma once

class QPushButton;

namespace moorvane {

// A push button with a long title keeps the kit's padding around its words: the widget style
// pads only up to its minimum button width, so a long title met the frame.
class ButtonPadding final {
public:
    static void apply(QPushButton &button);

    // As the capsule buttons pad their words.
    static constexpr int horizontal = 12;
};

} // namespace moorvane
