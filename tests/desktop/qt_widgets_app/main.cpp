// orvik-qt-widgets: two Qt Widgets windows whose effects the end-to-end tests
// read from standard output (see main_window.hpp and form_window.hpp). They
// stand side by side, so that neither covers the other. Qt offers its
// accessibility tree to AT-SPI only when a screen reader is said to run or
// QT_LINUX_ACCESSIBILITY_ALWAYS_ON is set.

#include "form_window.hpp"
#include "main_window.hpp"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    orvik::qt_widgets::MainWindow main;
    main.setGeometry(40, 40, 480, 640);
    main.show();
    orvik::qt_widgets::FormWindow form;
    form.setGeometry(600, 40, 480, 120);
    form.show();
    return QApplication::exec();
}
