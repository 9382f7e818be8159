/*
 * Lays out a labelled line edit and a button in one row, and connects both to reportEffect.
 */
#include "form_window.hpp"

#include "effect_log.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvik::qt_widgets {

FormWindow::FormWindow() {
    setWindowTitle("Qt Widgets Form");
    auto* layout = new QHBoxLayout(this);
    auto* label = new QLabel("Name:", this);
    auto* name = new QLineEdit(this);
    // The line edit has no accessible name of its own; Qt takes it from the buddy label.
    label->setBuddy(name);
    connect(name, &QLineEdit::textChanged,
            [](const QString& text) { reportEffect("text Name", text); });
    auto* submit = new QPushButton("Submit", this);
    connect(submit, &QPushButton::clicked, [] { reportEffect("clicked", "Submit"); });
    layout->addWidget(label);
    layout->addWidget(name);
    layout->addWidget(submit);
}

} // namespace orvik::qt_widgets
