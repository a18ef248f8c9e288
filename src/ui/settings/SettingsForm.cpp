/*
 * Builds a pane's scrolling page: a title heading over a column that addSection fills with
 * FormSections in call order, then a stretch. The stretch keeps the sections at the top when the
 * page is taller than they are.
 */
#include "ui/settings/SettingsForm.h"

#include "ui/settings/FormSection.h"
#include "ui/style/SystemFont.h"

#include <QLabel>
#include <QVBoxLayout>

namespace moorvane {

SettingsForm::SettingsForm(const QString &title, QWidget *parent)
    : QScrollArea(parent) {
    // With the widget resizable and the horizontal bar off, the content takes the viewport's width
    // and scrolls only vertically.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAccessibleName(title);
    // The pane is no stop of its own: Tab goes from the sidebar to the pane's first control.
    setFocusPolicy(Qt::NoFocus);

    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 16, 20, 20);
    layout->setSpacing(18);
    auto *heading = new QLabel(title, content);
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(SystemFont::forStyle(TextStyle::title3, QFont::DemiBold));
    heading->setAccessibleName(title);
    layout->addWidget(heading);
    m_sections = new QVBoxLayout;
    m_sections->setSpacing(18);
    layout->addLayout(m_sections);
    layout->addStretch(1);
    setWidget(content);
    // Neither viewport nor content paints a background, so the window's colour shows through.
    viewport()->setAutoFillBackground(false);
}

FormSection *SettingsForm::addSection(const QString &header, const QString &footer) {
    auto *section = new FormSection(header, footer);
    m_sections->addWidget(section);
    return section;
}

} // namespace moorvane
