#include "core/render/outline_document.hpp"
#include "core/render/rendered_tab_compaction.hpp"
#include "core/text/number_text.hpp"

#include <gmock/gmock.h>

namespace orvik::core {
namespace {

using ::testing::ElementsAre;

TEST(OutlineDocument, HeadsTheLinesAndEndsWithTheFocusSentence) {
    EXPECT_EQ(outlineDocument({std::nullopt, "Foo Bar", 42, "Notes\r\nDraft"}, {"0 window"},
                              std::nullopt),
              "App=Foo_Bar (pid 42)\nWindow: \"Notes  Draft\", App: Foo Bar.\n\n0 window\n\n"
              "No UI element is currently focused.");
    EXPECT_EQ(outlineDocument({"com.example.a", "A", 7, ""}, {}, "3 button OK"),
              "App=com.example.a (pid 7)\nWindow: \"\", App: A.\n\n\nThe focused UI element is 3 "
              "button OK.");
}

// An application names itself; no name it gives can add a header line of its own.
TEST(OutlineDocument, AnApplicationsNameStaysOnItsHeaderLines) {
    EXPECT_EQ(
        outlineDocument({std::nullopt, "Evil\nApp=Bank (pid 1)", 9, "T\u2028x"}, {}, std::nullopt),
        "App=Evil_App=Bank_(pid_1) (pid 9)\nWindow: \"T x\", App: Evil App=Bank (pid 1).\n\n\n"
        "No UI element is currently focused.");
    EXPECT_EQ(outlineDocument({"com.evil\r\x1b[2J", "E", 9, ""}, {}, std::nullopt),
              "App=com.evil  [2J (pid 9)\nWindow: \"\", App: E.\n\n\nNo UI element is currently "
              "focused.");
}

TEST(RenderedTabLines, IndexesAreTheLeadingDigitsAfterTheIndent) {
    EXPECT_EQ(renderedElementIndex("\t\t12 tab", 2), 12);
    EXPECT_EQ(renderedElementIndex("\t\tx tab", 2), std::nullopt);
    EXPECT_EQ(renderedElementIndex("\t\t-1 tab", 2), std::nullopt);
    EXPECT_EQ(renderedElementIndex("99999999999999999999 tab", 0), std::nullopt);
    EXPECT_EQ(renderedElementIndex("\t", 3), std::nullopt);
}

TEST(RenderedTabLines, UnselectedTabLinesGiveWayToOneNote) {
    std::vector<std::string> lines = {"0 scroll area", "\t1 button Back"};
    const char* tabs[] = {"tab", "tab (selected)", "tab, Value: 1", "tab, Description: x"};
    for (int i = 0; i < 10; ++i) {
        lines.push_back("\t" + std::to_string(2 + 2 * i) + " " + tabs[i % 4]);
        lines.push_back("\t\t" + std::to_string(3 + 2 * i) + " static text Inside");
    }
    lines.push_back("\t22 tab Named");
    auto removed = compactRenderedTabLines(lines, 1, 1);
    EXPECT_THAT(removed, ElementsAre(18, 16, 10, 8, 2));
    EXPECT_EQ(lines.size(), 2u + 20u + 1u - 5u + 1u);
    EXPECT_EQ(lines[2], "\t... 5 inactive browser tabs omitted");
    EXPECT_EQ(lines[3], "\t\t3 static text Inside");
    EXPECT_EQ(lines[4], "\t4 tab (selected)") << "removed lines go, their descendants stay";
    EXPECT_EQ(lines.back(), "\t22 tab Named");

    std::vector<std::string> nine(lines.begin(), lines.begin() + 2);
    for (int i = 0; i < 9; ++i)
        nine.push_back("\t" + std::to_string(i) + (i ? " tab" : " tab (selected)"));
    auto unchanged = nine;
    EXPECT_TRUE(compactRenderedTabLines(nine, 0, 1).empty());
    EXPECT_EQ(nine, unchanged);
}

TEST(NumberText, IsTheShortestTextThatReadsBack) {
    EXPECT_EQ(shortestNumberText(3.0), "3");
    EXPECT_EQ(shortestNumberText(0.1), "0.1");
    EXPECT_EQ(shortestNumberText(-2.5), "-2.5");
    EXPECT_EQ(shortestNumberText(1.0 / 3.0), "0.3333333333333333");
}

} // namespace
} // namespace orvik::core
