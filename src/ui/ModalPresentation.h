#pragma once

#include <QDialog>

namespace moorvane {

// How Moorvane's alerts and dialogs come up.
class ModalPresentation {
public:
    // Runs the dialog modally, in front: questions and failures often come while a dock is
    // being used from another application. The platform may refuse to activate us. When
    // given, `focus` takes the keyboard once the dialog shows (showing gives it to the
    // default button).
    static int runInFront(QDialog &dialog, QWidget *focus = nullptr);
};

} // namespace moorvane
