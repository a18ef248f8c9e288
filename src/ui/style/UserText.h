#pragma once

#include <QString>

class QMessageBox;

namespace moorvane {

// What people type (dock names, paths, application names, the reasons that quote them) is
// shown exactly as typed: never read as a mnemonic in a menu, never as markup in an alert.
class UserText final {
public:
    // The text of a menu entry that shows `text` as typed: "&" is not a mnemonic there.
    static QString inMenu(const QString &text);
    // Makes the message and the informative text of `box` plain text, whatever they hold;
    // Qt reads both as markup when they look like it, with live links in the second.
    static void plainAlert(QMessageBox &box);
};

} // namespace moorvane
