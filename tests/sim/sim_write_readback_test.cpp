/*
 * Checks elements that accept a write but then read back something else, as configured by a mode
 * for each attribute. A table runs each mode through a write and a read on a new desktop, and a
 * second test covers a write that is refused. The journal of writes is compared as well, since it
 * records the written value and not the kept one.
 */
#include "common/ax_names.hpp"
#include "sim/desktop.hpp"
#include "sim/element_handle.hpp"

#include <gtest/gtest.h>

namespace orvik::sim {
namespace {

using platform::AXError;
using platform::Value;
using Mode = WriteReadBack::Mode;

// One row: the attribute holds `before`, the program writes `written`, and a read must then give
// `expected`.
struct ReadBackCase {
    const char* name;
    WriteReadBack readBack;
    Value before;
    Value written;
    Value expected;
};

// Turns a value into text for comparison and for failure messages. Strings get quotes, so the text
// "7" and the number 7 stay distinct; other types all look alike here.
std::string show(const Value& value) {
    if (auto text = value.string())
        return "\"" + *text + "\"";
    if (auto number = value.get<std::int64_t>())
        return std::to_string(*number);
    return "another value";
}

TEST(SimWriteReadBackTest, AnAcceptedWriteReadsBackAsTheElementDecides) {
    const ReadBackCase cases[] = {
        {"fixed", {Mode::fixed, "fixed"}, "old", "new", "fixed"},
        {"fixed of another type", {Mode::fixed, 3}, 3, "7", 3},
        {"unchanged", {Mode::unchanged, {}}, "old", "new", "old"},
        {"drop last ASCII", {Mode::dropLastCharacter, {}}, "", "hello", "hell"},
        {"drop last two-byte", {Mode::dropLastCharacter, {}}, "", "caf\u00e9", "caf"},
        {"drop last outside the BMP", {Mode::dropLastCharacter, {}}, "", "a\U0001F600", "a"},
        {"drop last of one character", {Mode::dropLastCharacter, {}}, "x", "\u00e9", ""},
        {"drop last of nothing", {Mode::dropLastCharacter, {}}, "x", "", ""},
        {"drop last of a number", {Mode::dropLastCharacter, {}}, 1, 25, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimDesktop desktop;
        desktop.addElement("field", 1);
        desktop.setAttribute("field", ax_attribute::value, c.before);
        desktop.setWriteReadBack("field", ax_attribute::value, c.readBack);
        auto& ax = desktop.platform().accessibility;
        // The handle is built by hand, and its id and pid repeat those given to addElement.
        const platform::Element field(std::make_shared<SimElementHandle>("field", 1, 0));
        // No step here marks the attribute as settable on its own, yet it must report so for the
        // write below to be accepted.
        EXPECT_TRUE(*ax.isAttributeSettable(field, ax_attribute::value).value());
        EXPECT_EQ(ax.setAttributeValue(field, ax_attribute::value, c.written), AXError::success);
        EXPECT_EQ(show(*ax.attributeValue(field, ax_attribute::value).value()), show(c.expected));
        // The journal shows what the program wrote, not what the element kept.
        ASSERT_EQ(desktop.attributeWrites().size(), 1u);
        EXPECT_EQ(show(desktop.attributeWrites()[0].value), show(c.written));
    }
}

// The write error takes precedence over the read-back mode: the old value stays, the fixed one
// does not appear, and no write is journaled.
TEST(SimWriteReadBackTest, ARefusedWriteStaysRefused) {
    SimDesktop desktop;
    desktop.addElement("field", 1);
    desktop.setAttribute("field", ax_attribute::value, "old");
    desktop.setWriteReadBack("field", ax_attribute::value, {Mode::fixed, "fixed"});
    desktop.setAttributeWriteError("field", ax_attribute::value, AXError::cannotComplete);
    auto& ax = desktop.platform().accessibility;
    const platform::Element field(std::make_shared<SimElementHandle>("field", 1, 0));
    EXPECT_EQ(ax.setAttributeValue(field, ax_attribute::value, "new"), AXError::cannotComplete);
    EXPECT_EQ(*ax.attributeValue(field, ax_attribute::value).value()->string(), "old");
    EXPECT_TRUE(desktop.attributeWrites().empty());
}

} // namespace
} // namespace orvik::sim
