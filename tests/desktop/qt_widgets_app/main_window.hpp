#pragma once

#include <QMainWindow>

namespace orvik::qt_widgets {

// The main window (title "Qt Widgets Main"): a line edit "Search", a check box
// "Remember me", a push button "Apply", a disabled push button "Unavailable"
// and a list "Items" of 1,000 rows "Item 1" ... "Item 1000". It reports
//   text Search: CONTENT   each change of the line edit
//   checked: true|false    each change of the check box
//   clicked: NAME          each click of a button
//   list row: N            the current row (from 1) when it changes
//   list top: N            the row (from 1) at the list's top when it scrolls
class MainWindow : public QMainWindow {
  public:
    MainWindow();
};

} // namespace orvik::qt_widgets
