#pragma once

#include <QScrollArea>

class QVBoxLayout;

namespace moorvane {

class FormSection;

// A pane's content: its title, then its sections one under the other, scrolling when the
// window is too short for them.
class SettingsForm : public QScrollArea {
    Q_OBJECT

public:
    explicit SettingsForm(const QString &title, QWidget *parent = nullptr);

    FormSection *addSection(const QString &header = {}, const QString &footer = {});

private:
    QVBoxLayout *m_sections;
};

} // namespace moorvane
