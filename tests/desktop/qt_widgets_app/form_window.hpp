#pragma once

#include <QWidget>

namespace orvik::qt_widgets {

// A top-level widget that is no main window (title "Qt Widgets Form"), which
// Qt offers to AT-SPI as a "filler": a label "Name:" for a line edit, and a
// push button "Submit". It reports
//   text Name: CONTENT   each change of the line edit
//   clicked: Submit      each click of the button
class FormWindow : public QWidget {
  public:
    FormWindow();
};

} // namespace orvik::qt_widgets
