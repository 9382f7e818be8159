// The toolkit matrix: the same behaviours on a Qt 5 Widgets application of
// our own (both its windows), on GTK 4's widget factory and on our test pages
// in Firefox ESR and Chromium, each case one row of data (and the outline of
// our GTK 3 big tree view window). Every effect is read outside the provider,
// from AT-SPI or from what the application prints.

#include "desktop/x_tools.hpp"
#include "e2e/toolkit_application.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace orvik::e2e {
namespace {

using desktop_test::eventually;

const ToolkitWindow qtMain{"Qt Widgets Main", "qt5_main"};
const ToolkitWindow qtForm{"Qt Widgets Form", "qt5_form"};
const ToolkitWindow gtk4Window{"GTK Widget Factory", "gtk4_widget_factory"};
const ToolkitWindow bigTreeWindow{"Big Tree", "gtk3_big_tree"};
const ToolkitWindow firefoxFormWindow{"Orvik form — Mozilla Firefox", "firefox_form"};
const ToolkitWindow firefoxListWindow{"Orvik list — Mozilla Firefox", "firefox_list"};
const ToolkitWindow chromiumFormWindow{"Orvik form - Chromium", "chromium_form"};
const ToolkitWindow chromiumListWindow{"Orvik list - Chromium", "chromium_list"};

// What the cases of every table share: a name for the test's output, the
// application and the window they act in.
struct Row {
    std::string label;
    const ToolkitApplication& (*application)();
    ToolkitWindow window;
};

template <typename Case> std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.row.label;
}

template <typename Case>
class Matrix : public ToolkitTest, public ::testing::WithParamInterface<Case> {
  protected:
    // The window is titled once the application has shown its content (a
    // browser titles it by the page once the page is in).
    void SetUp() override {
        start(this->GetParam().row.application());
        ASSERT_TRUE(desktop_test::eventually(
            [&] { return !findWindowId(row().window.title).is_null(); }, std::chrono::seconds(30)))
            << "no window " << row().window.title;
    }
    const Row& row() const { return this->GetParam().row; }
    // The request for `method` on the row's window, `params` added.
    json request(const std::string& method, json params) {
        params["app"] = query();
        params["windowId"] = windowId(row().window.title);
        params["noScreenshot"] = true;
        return provider.call(method, params);
    }
};

// ---------------------------------------------------------------- the window

struct WindowCase {
    Row row;
    std::string appName;
    // Patterns of lines the window's outline holds: its text and controls.
    std::vector<std::string> lines;
};
void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.row.label;
}

using ToolkitWindowTest = Matrix<WindowCase>;

TEST_P(ToolkitWindowTest, IsListedAndItsOutlineHoldsItsTextAndControls) {
    const auto& wanted = GetParam();
    const auto apps = provider.result("listApps")["apps"];
    const auto listed = std::find_if(apps.begin(), apps.end(), [&](const json& app) {
        return app["pid"] == application_->pid();
    });
    ASSERT_NE(listed, apps.end()) << apps.dump();
    EXPECT_EQ((*listed)["name"], wanted.appName);

    const auto state = wholeState(wanted.row.window);
    ASSERT_EQ(state["ok"], true) << state.dump();
    EXPECT_EQ(state["result"]["snapshot"]["window"]["title"], wanted.row.window.title);
    const auto tree = treeOf(state["result"]);
    for (const auto& line : wanted.lines)
        EXPECT_TRUE(findLine(tree, line)) << line << " in:\n" << tree;
    // The character that stands for an embedded object in a toolkit's text.
    EXPECT_EQ(tree.find("\uFFFC"), std::string::npos) << tree;
}

const std::string qtProgram = "orvik-qt-widgets";

const ToolkitApplication& bigTreeApplication() {
    static const ToolkitApplication application = bigTree();
    return application;
}

// What our form page shows in either browser: its prose with the links in
// place and with their addresses, a check box inside its label, the field,
// the slider, the button, the status and the table.
const std::vector<std::string> formPageLines{
    "^text The quick brown fox reads the long list before it jumps over the lazy dog and "
    "rests\\.$",
    "^link \\[long list\\]\\(file:///.*/list\\.html\\)$",
    "^link \\[lazy dog\\]\\(https://example\\.invalid/lazy\\)$",
    "^checkbox \\(settable\\) Send me news, Value: 0$",
    "^checkbox \\(disabled, settable\\) Locked option, Value: 0$",
    "^text field.* Note",
    "^slider \\(settable\\) Volume, Value: 20",
    "^button Send$",
    "^text Not sent$",
    "^table Prices$",
    "^cell Apple$"};

INSTANTIATE_TEST_SUITE_P(
    Toolkits, ToolkitWindowTest,
    ::testing::Values(
        WindowCase{{"Qt5Main", qtWidgets, qtMain},
                   qtProgram,
                   {"^text field \\(settable\\) Search",
                    "^checkbox \\(settable\\) Remember me, Value: 0", "^button Apply",
                    "^button \\(disabled\\) Unavailable", "^list Items$", "^row Item 1$",
                    "^row Item 20$"}},
        WindowCase{{"Qt5Form", qtWidgets, qtForm},
                   qtProgram,
                   {"^text Name:$", "^text field \\(settable\\) Name:", "^button Submit"}},
        WindowCase{{"Gtk4", gtk4WidgetFactory, gtk4Window},
                   "gtk4-widget-factory",
                   {"^checkbox \\(settable\\) checkbutton, Value: 1",
                    "^checkbox \\(settable\\) checkbutton, Value: 0", "togglebutton",
                    "^slider \\(settable\\).*Value: 50$", "^text field \\(settable\\)",
                    "Lorem ipsum", "^text .*label"}},
        // Of 20,004 cells the outline keeps the twenty first ones in view.
        WindowCase{{"Gtk3BigTree", bigTreeApplication, bigTreeWindow},
                   "orvik-big-tree",
                   {"^table$", "^cell Row 1 col 1,", "^cell Row 4 col 4,", "^button Button 20$"}},
        WindowCase{{"Firefox", firefoxForm, firefoxFormWindow}, "Firefox", formPageLines},
        WindowCase{{"Chromium", chromiumForm, chromiumFormWindow}, "Chromium", formPageLines}),
    caseName<WindowCase>);

// ------------------------------------------------------------- the effects

// An action on the element of the line that matches `line`, and what the
// witness reads once it has taken effect. With `focusFirst` the element is
// clicked first and the action goes to the focus (typing).
struct EffectCase {
    Row row;
    std::string line;
    std::string method;
    json params;
    Witness witness;
    json effect;
    bool focusFirst = false;
};
void PrintTo(const EffectCase& c, std::ostream* out) {
    *out << c.row.label;
}

using ToolkitEffectTest = Matrix<EffectCase>;

TEST_P(ToolkitEffectTest, TheActionTakesEffectInTheApplication) {
    const auto& wanted = GetParam();
    const auto target = lineOf(wanted.row.window, wanted.line);
    auto params = wanted.params;
    if (wanted.focusFirst) {
        const auto focused = request("click", {{"elementIndex", target.index}});
        ASSERT_EQ(focused["ok"], true) << focused.dump();
    } else {
        params["elementIndex"] = target.index;
    }
    ASSERT_NE(witnessed(wanted.witness), wanted.effect);

    const auto done = request(wanted.method, params);
    EXPECT_EQ(done["ok"], true) << done.dump().substr(0, 2000);
    json seen;
    EXPECT_TRUE(eventually([&] {
        seen = witnessed(wanted.witness);
        return seen == wanted.effect;
    })) << seen.dump()
        << "; the action: " << done.dump().substr(0, 2000);
}

const std::string typed = "Typed ü€☃𝄞 <ok>";
// Firefox's fields ignore writes through accessibility, so text reaches them
// as keys, and Firefox follows a character beyond U+FFFF typed as a key with
// U+FEFF (docs/applications.md).
const std::string typedForFirefox = "Typed ü€☃ <ok>";

INSTANTIATE_TEST_SUITE_P(
    Toolkits, ToolkitEffectTest,
    ::testing::Values(
        EffectCase{{"Qt5ClickFlipsTheCheckBox", qtWidgets, qtMain},
                   "^checkbox .*Remember me",
                   "click",
                   json::object(),
                   {},
                   "checked: true"},
        EffectCase{{"Qt5ClickPressesTheButton", qtWidgets, qtMain},
                   "^button Apply",
                   "click",
                   json::object(),
                   {},
                   "clicked: Apply"},
        EffectCase{{"Qt5FormClickPressesTheButton", qtWidgets, qtForm},
                   "^button Submit",
                   "click",
                   json::object(),
                   {},
                   "clicked: Submit"},
        EffectCase{{"Qt5TypedTextArrives", qtWidgets, qtMain},
                   "^text field .*Search",
                   "typeText",
                   {{"text", typed}},
                   {},
                   "text Search: " + typed,
                   true},
        EffectCase{{"Qt5FormTypedTextArrives", qtWidgets, qtForm},
                   "^text field .*Name:",
                   "typeText",
                   {{"text", typed}},
                   {},
                   "text Name: " + typed,
                   true},
        EffectCase{{"Qt5SetValueReplacesTheText", qtWidgets, qtMain},
                   "^text field .*Search",
                   "setValue",
                   {{"value", "set ü€"}},
                   {},
                   "text Search: set ü€"},
        EffectCase{{"Gtk4ClickFlipsTheCheckBox", gtk4WidgetFactory, gtk4Window},
                   "^checkbox \\(settable\\) checkbutton, Value: 0",
                   "click",
                   json::object(),
                   {"check box", "checkbutton", 1, "checked"},
                   true},
        EffectCase{{"Gtk4ClickPressesTheToggleButton", gtk4WidgetFactory, gtk4Window},
                   "togglebutton",
                   "click",
                   json::object(),
                   {"push button", "togglebutton", 0, "pressed"},
                   true},
        EffectCase{{"Gtk4TypedTextArrives", gtk4WidgetFactory, gtk4Window},
                   "^text field \\(settable\\).*Click icon",
                   "typeText",
                   {{"text", typed}},
                   {"text", "GtkEntry", 2, "text"},
                   typed,
                   true},
        EffectCase{{"Gtk4SetValueMovesTheSlider", gtk4WidgetFactory, gtk4Window},
                   "^slider \\(settable\\).*Value: 50$",
                   "setValue",
                   {{"value", "75"}},
                   {"slider", "GtkScale", 0, "value"},
                   75.0},
        EffectCase{{"FirefoxClickFlipsTheCheckBoxInItsLabel", firefoxForm, firefoxFormWindow},
                   "^checkbox \\(settable\\) Send me news",
                   "click",
                   json::object(),
                   {"check box", "Send me news", 0, "checked"},
                   true},
        EffectCase{{"FirefoxTypedTextArrives", firefoxForm, firefoxFormWindow},
                   "^text field.* Note",
                   "typeText",
                   {{"text", typedForFirefox}},
                   {"entry", "Note", 0, "text"},
                   typedForFirefox,
                   true},
        EffectCase{{"FirefoxSetValueMovesTheSlider", firefoxForm, firefoxFormWindow},
                   "^slider .*Volume",
                   "setValue",
                   {{"value", "75"}},
                   {"slider", "Volume", 0, "value"},
                   75.0},
        EffectCase{{"ChromiumClickFlipsTheCheckBoxInItsLabel", chromiumForm, chromiumFormWindow},
                   "^checkbox \\(settable\\) Send me news",
                   "click",
                   json::object(),
                   {"check box", "Send me news", 0, "checked"},
                   true},
        EffectCase{{"ChromiumTypedTextArrives", chromiumForm, chromiumFormWindow},
                   "^text field.* Note",
                   "typeText",
                   {{"text", typed}},
                   {"entry", "Note", 0, "text"},
                   typed,
                   true},
        EffectCase{{"ChromiumSetValueMovesTheSlider", chromiumForm, chromiumFormWindow},
                   "^slider .*Volume",
                   "setValue",
                   {{"value", "75"}},
                   {"slider", "Volume", 0, "value"},
                   75.0}),
    caseName<EffectCase>);

// -------------------------------------------------------------- scrolling

// Scrolling down over the element of the line moves what the witness reads,
// and takes a line of the outline out of view where the outline has a line
// for each part of the content.
struct ScrollCase {
    Row row;
    std::string line;
    Witness witness;
    std::string scrolledAway = {};
};
void PrintTo(const ScrollCase& c, std::ostream* out) {
    *out << c.row.label;
}

using ToolkitScrollTest = Matrix<ScrollCase>;

TEST_P(ToolkitScrollTest, ScrollingDownMovesTheContent) {
    const auto& wanted = GetParam();
    const auto target = lineOf(wanted.row.window, wanted.line);
    const auto before = witnessed(wanted.witness);
    const auto done = request(
        "scroll", {{"elementIndex", target.index}, {"direction", "down"}, {"restoreWindow", true}});
    EXPECT_EQ(done["ok"], true) << done.dump().substr(0, 2000);
    json after;
    EXPECT_TRUE(eventually([&] {
        after = witnessed(wanted.witness);
        return after != before;
    })) << before.dump();
    if (!wanted.scrolledAway.empty()) {
        // Read whole, so that a line is missing because it scrolled away,
        // not because the read was cut short; the scrolled element is there.
        const auto state = wholeState(wanted.row.window);
        ASSERT_EQ(state["ok"], true) << state.dump();
        const auto tree = treeOf(state["result"]);
        EXPECT_TRUE(findLine(tree, wanted.line)) << tree;
        EXPECT_FALSE(findLine(tree, wanted.scrolledAway)) << tree;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Toolkits, ToolkitScrollTest,
    ::testing::Values(
        // The list of 1,000 rows tells the row at its top whenever it scrolls.
        ScrollCase{{"Qt5List", qtWidgets, qtMain}, "^list Items$", {}, "^row Item 1$"},
        // The text view's vertical scroll bar keeps its value in a child.
        ScrollCase{{"Gtk4TextView", gtk4WidgetFactory, gtk4Window},
                   "Lorem ipsum",
                   {"filler", "GtkRange", 5, "value"}},
        // The page's first link leaves the view, and the outline, which
        // holds what the page shows.
        ScrollCase{{"FirefoxLongList", firefoxList, firefoxListWindow},
                   "^HTML content Orvik list",
                   {"link", "Item 1", 0, "showing"},
                   "^link \\[Item 1\\]"},
        ScrollCase{{"ChromiumLongList", chromiumList, chromiumListWindow},
                   "^HTML content Orvik list",
                   {"link", "Item 1", 0, "showing"},
                   "^link \\[Item 1\\]"}),
    caseName<ScrollCase>);

// ------------------------------------------------------------------ errors

// An action that cannot happen on the element of the line: a clear error,
// and the witness reads as before.
struct RefusalCase {
    Row row;
    std::string line;
    std::string method;
    json params;
    std::string code;
    Witness witness;
};
void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.row.label;
}

using ToolkitRefusalTest = Matrix<RefusalCase>;

TEST_P(ToolkitRefusalTest, AnActionThatCannotHappenIsAnError) {
    const auto& wanted = GetParam();
    const auto target = lineOf(wanted.row.window, wanted.line);
    const auto before = witnessed(wanted.witness);
    auto params = wanted.params;
    params["elementIndex"] = target.index;
    const auto refused = request(wanted.method, params);
    EXPECT_EQ(refused["ok"], false) << refused.dump().substr(0, 2000);
    EXPECT_EQ(refused.value("error", json::object()).value("code", ""), wanted.code);
    EXPECT_EQ(witnessed(wanted.witness), before);
}

INSTANTIATE_TEST_SUITE_P(
    Toolkits, ToolkitRefusalTest,
    ::testing::Values(
        RefusalCase{{"Qt5ClickOnADisabledButton", qtWidgets, qtMain},
                    "^button \\(disabled\\) Unavailable",
                    "click",
                    json::object(),
                    "element_not_clickable",
                    {}},
        RefusalCase{{"Qt5SetValueOnAButton", qtWidgets, qtMain},
                    "^button Apply",
                    "setValue",
                    {{"value", "1"}},
                    "value_not_settable",
                    {}},
        RefusalCase{{"Gtk4SetValueOnAToggleButton", gtk4WidgetFactory, gtk4Window},
                    "togglebutton",
                    "setValue",
                    {{"value", "1"}},
                    "value_not_settable",
                    {"push button", "togglebutton", 0, "pressed"}},
        RefusalCase{{"FirefoxClickOnADisabledCheckBox", firefoxForm, firefoxFormWindow},
                    "^checkbox \\(disabled, settable\\) Locked option",
                    "click",
                    json::object(),
                    "element_not_clickable",
                    {"check box", "Locked option", 0, "checked"}},
        RefusalCase{{"ChromiumClickOnADisabledCheckBox", chromiumForm, chromiumFormWindow},
                    "^checkbox \\(disabled, settable\\) Locked option",
                    "click",
                    json::object(),
                    "element_not_clickable",
                    {"check box", "Locked option", 0, "checked"}},
        RefusalCase{{"FirefoxSetValueOnAButton", firefoxForm, firefoxFormWindow},
                    "^button Send$",
                    "setValue",
                    {{"value", "1"}},
                    "value_not_settable",
                    {"status bar", "", 0, "text"}}),
    caseName<RefusalCase>);

} // namespace
} // namespace orvik::e2e
