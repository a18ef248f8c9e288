#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;

namespace moorvane {

class DockStore;

// Asks for a name and saves what the Dock shows now as a new dock. The name field has the
// keyboard from the start, so the user can type at once.
class SaveLiveDockPrompt final : public QDialog {
    Q_OBJECT

public:
    explicit SaveLiveDockPrompt(QWidget *parent = nullptr);

    // The typed name, white space at either end removed.
    QString name() const;
    QLineEdit *nameField() const { return m_name; }

    // Brings Moorvane forward through `activate`, asks, and on "Save Dock" makes the dock.
    // An empty name goes to the store as it is: the store decides what it becomes.
    static void run(DockStore &store, const std::function<void()> &activate = {});

private:
    QLineEdit *m_name;
};

} // namespace moorvane
