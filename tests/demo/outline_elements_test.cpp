/*
 * Tests the lookups that read a text outline of a user interface: listing its elements, finding
 * one by role and name or by number, and extracting the value a description shows. The first three
 * run against one shared outline, so the indexes they expect are tied to its lines; the value test
 * supplies its own descriptions.
 */
#include "demo/outline_elements.hpp"

#include <gtest/gtest.h>

namespace orvik::demo {
namespace {

// A widget factory's outline in miniature: header, nested elements, disabled
// twins and the closing focus line.
constexpr std::string_view outline =
    "App=org.gtk.WidgetFactory (pid 42)\n"
    "Window: \"factory\", App: factory.\n"
    "\n"
    "0 standard window factory\n"
    "\t1 text field (disabled, settable), Value: entry, Secondary Actions: activate\n"
    "\t2 text field (settable) Placeholder: Type here, Secondary Actions: activate\n"
    "\t\t3 text Label\n"
    "\t4 checkbox (disabled, settable) checkbutton, Value: 0\n"
    "\t5 checkbox (settable) checkbuttons, Value: 0\n"
    "\t6 checkbox (settable) checkbutton, Value: 1\n"
    "\t7 slider (settable), Value: 50\n"
    "\t8 button Close\n"
    "\n"
    "The focused UI element is 2 text field (settable) Placeholder: Type here.";

// Elements are numbered from 0 without gaps, so each index equals its position. Neither the pid in
// the header nor the "2 text field" in the focus line may add a tenth element.
TEST(OutlineElements, NumbersEveryElementLineAndNothingElse) {
    const auto elements = outlineElements(outline);
    ASSERT_EQ(elements.size(), 9u);
    for (std::size_t i = 0; i < elements.size(); ++i)
        EXPECT_EQ(elements[i].index, static_cast<std::int64_t>(i));
    // The description starts after the indentation and the number, even for a line nested two tabs
    // deep.
    EXPECT_EQ(elements[3].description, "text Label");
    EXPECT_EQ(elements[8].description, "button Close");
}

TEST(OutlineElements, FindsTheFirstEnabledElementOfTheRoleAndExactName) {
    struct Case {
        ElementQuery query;
        // Index of the expected element; empty when nothing may match.
        std::optional<std::int64_t> found;
    };
    // For "checkbox" named "checkbutton", 4 is disabled and 5 is named "checkbuttons", which
    // leaves 6. Without a name, "text field" skips the disabled 1 and takes 2.
    const Case cases[] = {
        {{"checkbox", "checkbutton"}, 6}, // the disabled twin and a longer name are passed
        {{"text field", std::nullopt}, 2},
        {{"check", std::nullopt}, std::nullopt}, // whole words only
        {{"button", "Close"}, 8},                // a name that ends the line
        {{"checkbox", "check"}, std::nullopt},
        {{"slider", "Volume"}, std::nullopt},
        {{"radio button", std::nullopt}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto element = findElement(outline, c.query);
        EXPECT_EQ(element ? std::optional(element->index) : std::nullopt, c.found)
            << c.query.role << " " << c.query.name.value_or("(any name)");
    }
}

TEST(OutlineElements, ElementNumberedFindsByNumber) {
    EXPECT_EQ(elementNumbered(outline, 7)->description, "slider (settable), Value: 50");
    // The last element is 8, so 9 is the first number with no element.
    EXPECT_FALSE(elementNumbered(outline, 9));
}

TEST(OutlineElements, ShownValueEndsAtTheNextSegment) {
    struct Case {
        std::string description;
        std::optional<std::string> value;
    };
    // A comma alone does not end a value: "a, b" stays whole because ", b" opens no labelled
    // segment, whereas ", Placeholder:" and ", Text:" do.
    const Case cases[] = {
        {"slider (settable), Value: 75", "75"},
        {"text field (settable), Value: a, b, Placeholder: x, Secondary Actions: activate", "a, b"},
        {"row, Value: 1.2, Text: Bug fixes", "1.2"},
        {"text field (settable) Placeholder: Type here", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownValue({1, c.description}), c.value) << c.description;
}

} // namespace
} // namespace orvik::demo
