/*
 * Pins down how the simulated pasteboard counts changes and what survives when its items are
 * saved, replaced and written back. Tests act through the platform's pasteboard and compare with
 * the items and change count the desktop reports. A restore has to clear first, because writeItems
 * adds to what is there.
 */
#include "sim/desktop.hpp"
#include "sim/text_bytes.hpp"

#include <gtest/gtest.h>

namespace orvik::sim {
namespace {

using platform::PasteboardItem;
namespace type = platform::pasteboard_type;

using testing::bytes;

// Two items of two types each, one type of the second declared without data.
const std::vector<PasteboardItem> twoItems{
    {{{type::string, bytes("first")}, {"public.html", bytes("<i>first</i>")}}},
    {{{type::fileURL, bytes("file:///tmp/a")}, {"public.tiff", std::nullopt}}},
};

// Both items and their four types give way to a single entry. The count of 1 also shows that
// placing the initial items is not a change.
TEST(SimPasteboardTest, SettingAStringReplacesTheWholeContentWithOneItem) {
    SimDesktop desktop;
    desktop.setPasteboardItems(twoItems);
    auto& pasteboard = desktop.platform().pasteboard;
    EXPECT_TRUE(pasteboard.setString("hi", type::string));
    EXPECT_EQ(desktop.pasteboardItems(),
              (std::vector<PasteboardItem>{{{{type::string, bytes("hi")}}}}));
    EXPECT_EQ(desktop.pasteboardChangeCount(), 1);

    desktop.setPasteboardItems(std::nullopt); // a pasteboard that cannot list its items
    EXPECT_FALSE(pasteboard.items());
    // Setting a string makes the items listable again.
    EXPECT_TRUE(pasteboard.setString("again", type::string));
    EXPECT_EQ(pasteboard.items()->size(), 1u);
}

TEST(SimPasteboardTest, SavedItemsAreRestoredExactlyExceptTypesWithoutData) {
    SimDesktop desktop;
    desktop.setPasteboardItems(twoItems);
    auto& pasteboard = desktop.platform().pasteboard;
    const auto saved = *pasteboard.items();
    EXPECT_EQ(saved, twoItems); // reading hands out the types without data too
    pasteboard.clearContents();
    pasteboard.setString("pasted", type::string);
    pasteboard.clearContents();
    EXPECT_TRUE(pasteboard.writeItems(saved));
    auto restored = twoItems;
    // Drops "public.tiff", the last type of the second item, which has no data to write.
    restored[1].entries.pop_back();
    EXPECT_EQ(desktop.pasteboardItems(), restored);
}

TEST(SimPasteboardTest, EveryClearOrSetIsAChangeAndWritingNothingIsNone) {
    SimDesktop desktop;
    auto& pasteboard = desktop.platform().pasteboard;
    EXPECT_EQ(pasteboard.clearContents(), 1);
    pasteboard.setString("a", type::string);
    EXPECT_EQ(desktop.pasteboardChangeCount(), 2);
    // One item joins the string already there, which gives two items and change 3.
    EXPECT_TRUE(pasteboard.writeItems({twoItems[0]})); // added after what is there
    EXPECT_EQ(desktop.pasteboardChangeCount(), 3);
    EXPECT_EQ(desktop.pasteboardItems().size(), 2u);
    pasteboard.items();
    EXPECT_EQ(desktop.pasteboardChangeCount(), 3);

    // An empty list and an item whose only type has no data both leave nothing to write: the call
    // returns false, and neither count nor content moves.
    EXPECT_FALSE(pasteboard.writeItems({}));
    EXPECT_FALSE(pasteboard.writeItems({{{{"public.tiff", std::nullopt}}}}));
    EXPECT_EQ(desktop.pasteboardChangeCount(), 3);
    EXPECT_EQ(desktop.pasteboardItems().size(), 2u);
}

TEST(SimPasteboardTest, AnEmptyPasteboardStaysEmptyThroughASaveAndRestore) {
    SimDesktop desktop;
    auto& pasteboard = desktop.platform().pasteboard;
    const auto saved = *pasteboard.items();
    EXPECT_TRUE(saved.empty());
    pasteboard.clearContents();
    pasteboard.setString("pasted", type::string);
    pasteboard.clearContents();
    // False here means that there was nothing to write, not that content was lost.
    EXPECT_FALSE(pasteboard.writeItems(saved));
    EXPECT_TRUE(pasteboard.items()->empty());
}

} // namespace
} // namespace orvik::sim
