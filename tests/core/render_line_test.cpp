#include "common/ax_names.hpp"
#include "core/render/snapshot_render_heuristics.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace orvik::core {
namespace {

using H = SnapshotRenderHeuristics;

struct LineCase {
    std::string label;
    std::int64_t index;
    SnapshotRenderNode node;
    std::string line;
};

void expectLines(const std::vector<LineCase>& cases) {
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string line = H::line(c.index, c.node);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
    }
}

TEST(RenderLine, ReadsTheDocumentedExamples) {
    expectLines({
        {"window",
         0,
         {.role = ax_role::window, .rawActions = {ax_action::raise, ax_action::zoomWindow}},
         "0 window, Secondary Actions: zoom the window"},
        {"scroll area",
         3,
         {.role = ax_role::scrollArea,
          .rawActions = {ax_action::scrollUpByPage, ax_action::scrollLeftByPage,
                         ax_action::scrollDownByPage}},
         "3 scroll area, Secondary Actions: scroll up, scroll down"},
        {"scroll area with horizontal paging only",
         3,
         {.role = ax_role::scrollArea,
          .rawActions = {ax_action::scrollLeftByPage, ax_action::scrollRightByPage}},
         "3 scroll area, Secondary Actions: scroll left, scroll right"},
        {"selected tab", 5, {.role = ax_role::tab, .traits = {"selected"}}, "5 tab (selected)"},
        {"secure text field",
         6,
         {.role = ax_role::textField, .value = "[redacted]", .traits = {"settable"}},
         "6 text field (settable), Value: [redacted]"},
        {"bare web area", 2, {.role = ax_role::webArea}, "2 html content"},
        {"titled group", 4, {.role = ax_role::group, .title = "tab bar"}, "4 container tab bar"},
        {"menu bar item has no role text",
         7,
         {.role = ax_role::menuBarItem, .title = "tab bar", .traits = {"selected"}},
         "7 (selected) tab bar"},
        {"large index",
         9223372036854775807,
         {.role = ax_role::button},
         "9223372036854775807 button"},
    });
}

TEST(RenderLine, WritesSegmentsInFixedOrder) {
    expectLines({
        {"every segment with a summary",
         12,
         {.role = ax_role::textField,
          .roleDescription = "Search Field",
          .title = "Find",
          .label = "Search the docs",
          .value = "cats",
          .placeholder = "Search",
          .traits = {"expanded", "settable"},
          .rawActions = {ax_action::press, ax_action::showMenu, ax_action::cancel, "AXRefine"},
          .summary = "Summary",
          .rowSummary = "Row"},
         "12 search field (expanded, settable) Find, Description: Search the docs, Value: cats, "
         "Placeholder: Search, Text: Summary, Secondary Actions: cancel, refine"},
        {"bare value between description and placeholder, then row summary",
         3,
         {.role = ax_role::staticText,
          .roleDescription = "text",
          .title = "T",
          .label = "L",
          .value = "V",
          .placeholder = "P",
          .rawActions = {ax_action::showMenu, "AXCopy"},
          .rowSummary = "R"},
         "3 text T, Description: L V, Placeholder: P, Text: R, Secondary Actions: copy"},
    });
}

TEST(RenderLine, SanitizesEveryInsertedText) {
    expectLines({
        {"text fields",
         1,
         {.role = ax_role::textField,
          .roleDescription = "Search\nField",
          .title = "Fi\nnd",
          .label = "La\rbel",
          .value = "va\r\nl",
          .placeholder = "Place\nholder",
          .summary = "Su\nm"},
         "1 search field Fi nd, Description: La bel, Value: va  l, Placeholder: Place holder, "
         "Text: Su m"},
        {"row summary",
         2,
         {.role = ax_role::group, .rowSummary = "r\nr"},
         "2 container, Text: r r"},
        {"link",
         3,
         {.role = ax_role::link, .linkText = "x\ny", .url = "https://a.test\n"},
         "3 link [x y](https://a.test )"},
        {"web area description",
         4,
         {.role = ax_role::webArea, .roleDescription = "Web\nPage"},
         "4 Web Page"},
        // Role names and custom action names come from the application too.
        {"role", 5, {.role = "Custom\nRole"}, "5 Custom Role"},
        {"split role", 5, {.role = "AXCustom\rRole"}, "5 custom  role"},
        // The value separator follows the role text as reported, not as shown.
        {"role reading like a bare-value role",
         5,
         {.role = "text\nentry area", .value = "Body"},
         "5 text entry area, Value: Body"},
        {"custom action",
         6,
         {.role = ax_role::button, .title = "Mail", .rawActions = {"Name:Archive\nTarget:0x1"}},
         "6 button Mail, Secondary Actions: name: archive  target:0x1"},
    });
}

TEST(RenderLine, NamesLinksAndLeavesOutTheirDescription) {
    expectLines({
        {"with URL",
         1,
         {.role = ax_role::link,
          .label = "Documentation",
          .linkText = "Docs",
          .url = "https://a.test"},
         "1 link [Docs](https://a.test)"},
        {"without URL",
         1,
         {.role = ax_role::link, .label = "Documentation", .linkText = "Docs"},
         "1 link Documentation"},
        {"titled",
         1,
         {.role = ax_role::link, .title = "Home", .label = "Go home", .url = "https://a.test"},
         "1 link Home"},
    });
}

TEST(RenderLine, ShowsDescriptionOnlyWhenItAddsToTheName) {
    expectLines({
        {"description is the name",
         1,
         {.role = ax_role::button, .label = "Close window"},
         "1 button Close window"},
        {"description beside a title",
         1,
         {.role = ax_role::button, .title = "Close", .label = "Close window"},
         "1 button Close, Description: Close window"},
        {"description beside a row's name",
         1,
         {.role = ax_role::row, .label = "Row", .rowSummary = "Alice 42"},
         "1 row Alice 42, Description: Row"},
    });
}

TEST(RenderLine, HidesIntegerHeadingLevels) {
    struct Case {
        std::string value;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"2", "8 heading Intro"},
        {"+2", "8 heading Intro"},
        {"-3", "8 heading Intro"},
        {"007", "8 heading Intro"},
        {"-9223372036854775808", "8 heading Intro"},
        {"9223372036854775807", "8 heading Intro"},
        {"9223372036854775808", "8 heading Intro, Value: 9223372036854775808"},
        {"2.5", "8 heading Intro, Value: 2.5"},
        {" 2", "8 heading Intro, Value:  2"},
        {"2\n", "8 heading Intro, Value: 2 "},
        {"+-2", "8 heading Intro, Value: +-2"},
        {"+", "8 heading Intro, Value: +"},
        {"0x1F", "8 heading Intro, Value: 0x1F"},
        {"\u0663", "8 heading Intro, Value: \u0663"},
        {"Level two", "8 heading Intro, Value: Level two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(H::line(8, {.role = ax_role::heading, .title = "Intro", .value = c.value}),
                  c.line);
    }
    // Only the role text "heading" hides integers.
    EXPECT_EQ(H::line(1, {.role = ax_role::staticText, .value = "2"}), "1 static text, Value: 2");
}

TEST(RenderLine, SeparatesValuesByRoleText) {
    expectLines({
        {"text",
         9,
         {.role = ax_role::staticText, .roleDescription = "text", .value = "Hello"},
         "9 text Hello"},
        {"text entry area",
         9,
         {.role = ax_role::textArea, .roleDescription = "text entry area", .value = "Body"},
         "9 text entry area Body"},
        {"scroll bar", 9, {.role = "AXScrollBar", .value = "0.5"}, "9 scroll bar 0.5"},
        {"value indicator",
         9,
         {.role = "AXValueIndicator", .value = "0.3"},
         "9 value indicator 0.3"},
        {"other role text",
         9,
         {.role = ax_role::staticText, .value = "Hello"},
         "9 static text, Value: Hello"},
        {"value with name",
         1,
         {.role = ax_role::textField, .title = "Name", .value = "Ann"},
         "1 text field Name, Value: Ann"},
        {"value equal to name",
         1,
         {.role = ax_role::textField, .title = "Ann", .value = "Ann"},
         "1 text field Ann"},
        {"bare value equal to name",
         1,
         {.role = ax_role::staticText, .roleDescription = "text", .title = "Hi", .value = "Hi"},
         "1 text Hi"},
        {"empty value", 1, {.role = ax_role::textField, .value = ""}, "1 text field"},
    });
}

TEST(RenderLine, ShowsPlaceholdersThatAddSomething) {
    expectLines({
        {"alone",
         1,
         {.role = ax_role::textField, .placeholder = "Search"},
         "1 text field Placeholder: Search"},
        {"with empty value",
         1,
         {.role = ax_role::textField, .value = "", .placeholder = "Search"},
         "1 text field Placeholder: Search"},
        {"after value",
         1,
         {.role = ax_role::textField, .value = "cats", .placeholder = "Search"},
         "1 text field, Value: cats, Placeholder: Search"},
        {"after name",
         1,
         {.role = ax_role::textField, .title = "Query", .placeholder = "Search"},
         "1 text field Query, Placeholder: Search"},
        {"equal to value",
         1,
         {.role = ax_role::textField, .value = "Search", .placeholder = "Search"},
         "1 text field, Value: Search"},
        {"equal to name",
         1,
         {.role = ax_role::textField, .title = "Search", .placeholder = "Search"},
         "1 text field Search"},
        // The value comparison uses the raw value, the prefix the sanitized one.
        {"equal to sanitized value only",
         1,
         {.role = ax_role::textField, .value = "a\nb", .placeholder = "a b"},
         "1 text field, Value: a b, Placeholder: a b"},
        {"after a hidden heading level",
         1,
         {.role = ax_role::heading, .value = "2", .placeholder = "p"},
         "1 heading, Placeholder: p"},
        {"empty", 1, {.role = ax_role::textField, .placeholder = ""}, "1 text field"},
    });
}

TEST(RenderLine, WritesAtMostOneTextSegment) {
    expectLines({
        {"summary wins over row summary",
         1,
         {.role = ax_role::group, .summary = "Hello world", .rowSummary = "Row text"},
         "1 container, Text: Hello world"},
        {"row summary when summary is the name",
         1,
         {.role = ax_role::group, .title = "Hello", .summary = "Hello", .rowSummary = "Row text"},
         "1 container Hello, Text: Row text"},
        {"row summary when summary is empty",
         1,
         {.role = ax_role::group, .summary = "", .rowSummary = "Row text"},
         "1 container, Text: Row text"},
        {"neither when both are the name",
         1,
         {.role = ax_role::group, .title = "Hello", .summary = "Hello", .rowSummary = "Hello"},
         "1 container Hello"},
        {"row named by its summary", 1, {.role = ax_role::row, .rowSummary = "a b"}, "1 row a b"},
    });
}

TEST(RenderLine, RendersNonAsciiText) {
    expectLines({
        {"accents",
         1,
         {.role = ax_role::button,
          .roleDescription = "Bot\u00F3n \u00C9lev\u00E9",
          .title = "Guardar cambios"},
         "1 bot\u00F3n \u00E9lev\u00E9 Guardar cambios"},
        {"greek capitals",
         2,
         {.role = ax_role::button,
          .roleDescription = "\u039A\u039F\u03A5\u039C\u03A0\u0399",
          .title = "\u0391\u03A0\u039F\u0398\u0397\u039A\u0395\u03A5\u03A3\u0397"},
         "2 \u03BA\u03BF\u03C5\u03BC\u03C0\u03B9 "
         "\u0391\u03A0\u039F\u0398\u0397\u039A\u0395\u03A5\u03A3\u0397"},
        {"title with line feed and carriage return",
         3,
         {.role = ax_role::button, .title = "Erste Zeile\nZweite\rDritte \u00DC"},
         "3 button Erste Zeile Zweite Dritte \u00DC"},
        {"web area description keeps its capitals",
         4,
         {.role = ax_role::webArea,
          .roleDescription = "Page \u00C9l\u00E9gante",
          .label = "\u0391\u03C1\u03C7\u03B9\u03BA\u03AE"},
         "4 Page \u00C9l\u00E9gante \u0391\u03C1\u03C7\u03B9\u03BA\u03AE"},
    });
}

} // namespace
} // namespace orvik::core
