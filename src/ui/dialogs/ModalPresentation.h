#pragma once

#include <QDialog>

namespace moorvane {

// How Moorvane's alerts and dialogs come up: in front, and never in an event loop of their
// own. Questions and failures often come while a dock is being used from another application,
// and the windows must go on drawing while one waits for an answer.
class ModalPresentation {
public:
    // Opens the dialog modal to its window (to the whole application when it has none), in
    // front, and returns at once: the dialog answers through its own signals (finished,
    // accepted) and deletes itself once closed. The platform may refuse to activate us. When
    // given, `focus` takes the keyboard once the dialog shows (showing gives it to the default
    // button).
    static void openInFront(QDialog &dialog, QWidget *focus = nullptr);
};

} // namespace moorvane
