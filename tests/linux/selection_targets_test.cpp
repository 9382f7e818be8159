/*
 * Checks the conversions between X selection targets and pasteboard items on in-memory lists,
 * without an X server. Inwards, offered names are narrowed to the ones to read, and the data read
 * becomes items; outwards, items become targets, and some of those are picked for the clipboard
 * manager. A nullopt stands for a target without data.
 */
#include "linux/clipboard/selection_targets.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvik::linux_desktop {
namespace {

using ::testing::ElementsAre;
using Bytes = std::vector<std::uint8_t>;
using platform::PasteboardItem;
namespace type = platform::pasteboard_type;

Bytes bytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

TEST(SelectionTargets, GtkTextOffersAreReadOnceAsUtf8Text) {
    const std::vector<std::string> offered{
        "TIMESTAMP",    "TARGETS",     "MULTIPLE",
        "SAVE_TARGETS", "UTF8_STRING", "COMPOUND_TEXT",
        "TEXT",         "STRING",      "text/plain;charset=utf-8",
        "text/plain"};
    // Six of the names stand for the same text, so one read is enough; the four before UTF8_STRING
    // carry no contents.
    EXPECT_THAT(targetsToRead(offered), ElementsAre("UTF8_STRING"));
}

TEST(SelectionTargets, MimeTypesAndUriListsAreKeptOtherAtomsLeftOut) {
    const std::vector<std::string> offered{"text/plain;charset=utf-8",
                                           "text/html",
                                           "GTK_TEXT_BUFFER_CONTENTS",
                                           "text/uri-list",
                                           "UTF8_STRING",
                                           "DELETE",
                                           "image/png"};
    // The charset name is listed before UTF8_STRING here and is kept, while in the test above
    // UTF8_STRING came first and won. GTK_TEXT_BUFFER_CONTENTS and DELETE are dropped, and the
    // rest keep the offered order.
    EXPECT_THAT(targetsToRead(offered),
                ElementsAre("text/plain;charset=utf-8", "text/html", "text/uri-list", "image/png"));
}

TEST(SelectionTargets, ReadTargetsMakeOneItem) {
    const std::vector<SelectionTarget> read{{"UTF8_STRING", bytes("Hello ☃")},
                                            {"text/html", std::nullopt},
                                            {"TARGETS", bytes("ignored")}};
    // TARGETS is dropped although it has data, while text/html stays in the item as a type without
    // data.
    EXPECT_THAT(pasteboardItems(read), ElementsAre(PasteboardItem{{{type::string, bytes("Hello ☃")},
                                                                   {"text/html", std::nullopt}}}));
    EXPECT_TRUE(pasteboardItems({}).empty());
}

TEST(SelectionTargets, EachUriIsAnItemAndTheFirstHoldsTheOtherTypes) {
    // A line starting with # is a comment in a URI list; CRLF and a bare LF both end a line.
    const std::vector<SelectionTarget> read{
        {"UTF8_STRING", bytes("a.txt b.txt")},
        {"text/uri-list", bytes("# copied\r\nfile:///tmp/a.txt\r\nfile:///tmp/b.txt\n")}};
    EXPECT_THAT(pasteboardItems(read),
                ElementsAre(PasteboardItem{{{type::fileURL, bytes("file:///tmp/a.txt")},
                                            {type::string, bytes("a.txt b.txt")}}},
                            PasteboardItem{{{type::fileURL, bytes("file:///tmp/b.txt")}}}));
}

TEST(SelectionTargets, WrittenTextIsServedUnderEveryTextTarget) {
    const std::vector<PasteboardItem> items{{{{type::string, bytes("saved")},
                                              {"text/html", bytes("<b>saved</b>")},
                                              {"public.rtf", bytes("{\\rtf1}")},
                                              {"image/png", std::nullopt}}}};
    // One string gives four targets with the same bytes. The PNG has no data and public.rtf gets
    // no target, so neither appears.
    EXPECT_THAT(targetsForItems(items),
                ElementsAre(SelectionTarget{"UTF8_STRING", bytes("saved")},
                            SelectionTarget{"text/plain;charset=utf-8", bytes("saved")},
                            SelectionTarget{"STRING", bytes("saved")},
                            SelectionTarget{"TEXT", bytes("saved")},
                            SelectionTarget{"text/html", bytes("<b>saved</b>")}));
}

TEST(SelectionTargets, FileUrlsRoundTripThroughOneUriList) {
    const std::vector<SelectionTarget> read{
        {"text/uri-list", bytes("file:///tmp/a.txt\r\nfile:///tmp/b.txt\r\n")}};
    const auto items = pasteboardItems(read);
    ASSERT_EQ(items.size(), 2u);
    // The comparison is byte for byte, so the input needs CRLF after each URI, the last one
    // included.
    EXPECT_THAT(targetsForItems(items), ElementsAre(read[0]));
}

TEST(SelectionTargets, OnlyServedTextIsSavedByTheClipboardManager) {
    const std::vector<SelectionTarget> served{
        {"UTF8_STRING", bytes("kept")},   {"text/plain;charset=utf-8", bytes("kept")},
        {"STRING", bytes("kept")},        {"TEXT", bytes("kept")},
        {"image/png", bytes("\x89PNG")},  {"text/html", bytes("<b>kept</b>")},
        {"text/rtf", std::nullopt},       {"text/uri-list", bytes("file:///tmp/a\r\n")},
        {"application/json", bytes("{}")}};
    // The PNG and the JSON are left out despite their data, and text/rtf has none to save.
    EXPECT_THAT(targetsToSave(served), ElementsAre("UTF8_STRING", "text/plain;charset=utf-8",
                                                   "STRING", "TEXT", "text/html", "text/uri-list"));
    EXPECT_THAT(targetsToSave(std::vector<SelectionTarget>{}), ElementsAre());
}

} // namespace
} // namespace orvik::linux_desktop
