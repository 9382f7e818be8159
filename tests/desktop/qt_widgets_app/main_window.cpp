/*
 * Builds one column of widgets and connects their signals to reportEffect, so that acting on a
 * widget shows up as a line of output. Apart from the button clicks, the signals follow state, not
 * input: text or a check mark set by code is reported just like one set by the user.
 */
#include "main_window.hpp"

#include "effect_log.hpp"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orvik::qt_widgets {

namespace {

constexpr int listRows = 1000;

QPushButton* reportingButton(const QString& name, QWidget* parent) {
    auto* button = new QPushButton(name, parent);
    // Captures the name by copy, because the caller's temporary string is gone before any click.
    QObject::connect(button, &QPushButton::clicked, [name] { reportEffect("clicked", name); });
    return button;
}

QListWidget* itemList(QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setAccessibleName("Items");
    for (int row = 1; row <= listRows; ++row)
        list->addItem("Item " + QString::number(row));
    // Rows count from 0 but items from 1: row 41 reports 42, and no current row (-1) reports 0.
    QObject::connect(list, &QListWidget::currentRowChanged,
                     [](int row) { reportEffect("list row", QString::number(row + 1)); });
    QObject::connect(list->verticalScrollBar(), &QScrollBar::valueChanged, [list] {
        reportEffect("list top", QString::number(list->indexAt(QPoint(1, 1)).row() + 1));
    });
    return list;
}

} // namespace

MainWindow::MainWindow() {
    setWindowTitle("Qt Widgets Main");
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);

    auto* search = new QLineEdit(content);
    search->setAccessibleName("Search");
    connect(search, &QLineEdit::textChanged,
            [](const QString& text) { reportEffect("text Search", text); });
    layout->addWidget(search);

    auto* remember = new QCheckBox("Remember me", content);
    connect(remember, &QCheckBox::toggled,
            [](bool checked) { reportEffect("checked", checked ? "true" : "false"); });
    layout->addWidget(remember);

    layout->addWidget(reportingButton("Apply", content));
    auto* unavailable = reportingButton("Unavailable", content);
    // A disabled button emits no click, so its connected report stays silent.
    unavailable->setEnabled(false);
    layout->addWidget(unavailable);
    layout->addWidget(itemList(content));
    setCentralWidget(content);
}

} // namespace orvik::qt_widgets
