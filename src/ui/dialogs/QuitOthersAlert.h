#pragma once

#include <QWidget>
#include <functional>

namespace moorvane {

// Asks whether using a dock may quit the applications that are not in it.
class QuitOthersAlert {
public:
    // Opens the question in front of the parent, or of everything without one, and returns at
    // once; `answered` gets the answer when the user gives it: true only for "Turn On".
    static void ask(QWidget *parent, const std::function<void(bool turnedOn)> &answered);
};

} // namespace moorvane
