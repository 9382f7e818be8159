#pragma once

// The applications of the toolkit matrix, each started by the test that
// drives it, and where a test sees their effects outside the provider.

#include "e2e/end_to_end_test.hpp"
#include "e2e/toolkit_launch.hpp"
#include "support/temporary_folder.hpp"

#include <memory>
#include <string>
#include <vector>

namespace orvik::e2e {

// Our Qt 5 Widgets program (tests/desktop/qt_widgets_app): a main window
// "Qt Widgets Main" and a plain top-level widget "Qt Widgets Form".
const ToolkitApplication& qtWidgets();
// GTK 4's widget factory, window "GTK Widget Factory".
const ToolkitApplication& gtk4WidgetFactory();

// The browsers on our page of a form, prose with links and a table
// (tests/e2e/pages/form.html) or our page of a long list (list.html).
const ToolkitApplication& firefoxForm();
const ToolkitApplication& firefoxList();
const ToolkitApplication& chromiumForm();
const ToolkitApplication& chromiumList();

// Where an effect shows: a fact of one element as AT-SPI reads it, or the
// last line the application printed.
struct Witness {
    // The element's AT-SPI role; empty for the application's output.
    std::string role = {};
    std::string name = {};
    // Which of the elements with that role and name, in depth-first order.
    std::size_t index = 0;
    // "text", "value" or a state name, read as true or false.
    std::string fact = {};
};

// A window of a toolkit application: its title, and the name of the golden
// file that holds its outline as the application first shows it
// (tests/golden/e2e/<golden>.outline.txt).
struct ToolkitWindow {
    std::string title;
    std::string golden;
};

// A test that starts one application of the matrix and finds its windows
// and elements through the provider.
class ToolkitTest : public EndToEndTest {
  protected:
    void start(const ToolkitApplication& application);
    std::string query() const { return pidQuery(application_->pid()); }

    // The id listWindows gives the window of that title; null when none has it.
    json findWindowId(const std::string& title);
    // The same, a failed expectation when no window has that title.
    json windowId(const std::string& title);
    // The window's state, read again while its outline comes back cut short
    // by the read's time (a loaded machine, an application still building
    // its objects), for at most a minute. The first state a test reads is the
    // application as it started, whose outline must match the window's golden file.
    json wholeState(const ToolkitWindow& window);
    // The numbered line of the window's outline that matches the pattern;
    // a failed assertion when there is none.
    OutlineLine lineOf(const ToolkitWindow& window, const std::string& pattern);
    // What the witness reads now: the output's last line, the element's
    // "text" or "value", or whether it has the state.
    json witnessed(const Witness& witness) const;

    // Outlives the application, which may write into it until it ends.
    testing::TemporaryFolder profile_;
    std::unique_ptr<testing::ChildProcess> application_;

  private:
    bool readState_ = false;
};

} // namespace orvik::e2e
