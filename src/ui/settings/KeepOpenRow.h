#pragma once

#include "core/model/KeepOpenApp.h"

#include <QWidget>

namespace moorvane {

class RemoveRowButton;

// One application that quitting never touches, with the button that lets it go.
class KeepOpenRow final : public QWidget {
    Q_OBJECT

public:
    explicit KeepOpenRow(const KeepOpenApp &app, QWidget *parent = nullptr);

    const KeepOpenApp &app() const { return m_app; }
    RemoveRowButton *removeButton() const { return m_remove; }

Q_SIGNALS:
    void removeRequested(const KeepOpenApp &app);

private:
    KeepOpenApp m_app;
    RemoveRowButton *m_remove;
};

} // namespace moorvane
