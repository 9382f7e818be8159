// Google Test comes before Xlib, whose macros (None, Bool) would rename its identifiers.
#include <gtest/gtest.h>

#include "linux/clipboard/linux_pasteboard.hpp"
#include "linux/selection_peer.hpp"
#include "support/xvfb_server.hpp"

#include <future>
#include <thread>

namespace orvik::linux_desktop {
namespace {

using namespace std::chrono_literals;
using platform::PasteboardItem;
using testing::convertClipboard;
using testing::PeerOwner;
using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

PasteboardItem itemOf(std::initializer_list<std::pair<const char*, std::string>> entries) {
    PasteboardItem item;
    for (const auto& [type, data] : entries) {
        item.entries.emplace_back(type, bytesOf(data));
    }
    return item;
}

// Larger than any single property the X server takes in one request.
std::string largeText() {
    std::string text;
    for (int i = 0; text.size() < 700 * 1024; ++i) {
        text += "line " + std::to_string(i) + " \xe2\x98\x83\n";
    }
    return text;
}

class PasteboardTest : public ::testing::Test {
  protected:
    testing::XvfbServer server_;
    DesktopGeneration generation_;
    LinuxPasteboard pasteboard_{generation_, server_.display(), {200ms, 500ms}};

    // Waits for the change count to pass `count` (changes by others arrive as events).
    bool countPasses(long count) {
        for (int i = 0; i < 200 && pasteboard_.changeCount() <= count; ++i) {
            std::this_thread::sleep_for(10ms);
        }
        return pasteboard_.changeCount() > count;
    }
};

TEST_F(PasteboardTest, SetStringIsServedToOtherClientsUnderEveryTextTarget) {
    const std::string text = "caf\xc3\xa9 \xe2\x98\x83 \xf0\x9d\x84\x9e";
    const auto generation = generation_.current();
    ASSERT_TRUE(pasteboard_.setString(text, platform::pasteboard_type::string));
    EXPECT_GT(generation_.current(), generation);

    const auto targets = convertClipboard(server_.display(), "TARGETS");
    EXPECT_EQ(targets.type, "ATOM");
    const auto names = testing::targetNames(server_.display(), targets);
    for (const char* expected : {"TARGETS", "TIMESTAMP", "MULTIPLE", "UTF8_STRING",
                                 "text/plain;charset=utf-8", "STRING", "TEXT"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    }
    const auto utf8 = convertClipboard(server_.display(), "UTF8_STRING");
    EXPECT_EQ(utf8.type, "UTF8_STRING");
    EXPECT_EQ(utf8.bytes, text);
    EXPECT_EQ(convertClipboard(server_.display(), "text/plain;charset=utf-8").bytes, text);
    // STRING is Latin-1.
    const auto latin1 = convertClipboard(server_.display(), "STRING");
    EXPECT_EQ(latin1.type, "STRING");
    EXPECT_EQ(latin1.bytes, "caf\xe9 ? ?");
    EXPECT_EQ(convertClipboard(server_.display(), "TIMESTAMP").type, "INTEGER");
    // A target not offered is refused.
    EXPECT_EQ(convertClipboard(server_.display(), "image/png").type, "");
    // Several at once: the refused target's property is none.
    EXPECT_EQ(testing::convertMultiple(server_.display(), {"UTF8_STRING", "image/png", "TEXT"}),
              (std::vector<std::optional<std::string>>{text, std::nullopt, text}));
    // Read back by ourselves: one item, the text once.
    EXPECT_EQ(pasteboard_.items(),
              (std::vector<PasteboardItem>{itemOf({{platform::pasteboard_type::string, text}})}));
}

TEST_F(PasteboardTest, ReadsAnotherOwnersKeptTargetsAndNothingWithoutOwner) {
    EXPECT_EQ(pasteboard_.items(), std::vector<PasteboardItem>{});
    PeerOwner owner(server_.display(), {{"UTF8_STRING", "from the peer"},
                                        {"STRING", "legacy copy"},
                                        {"text/html", "<b>peer</b>"},
                                        {"SAVE_TARGETS", ""}});
    const auto items = pasteboard_.items();
    ASSERT_TRUE(items.has_value());
    // The owner offers its targets sorted by name (a std::map): STRING, UTF8_STRING, text/html.
    EXPECT_EQ(*items, (std::vector<PasteboardItem>{
                          itemOf({{platform::pasteboard_type::string, "from the peer"},
                                  {"text/html", "<b>peer</b>"}})}));
}

TEST_F(PasteboardTest, SilentOwnerLeavesTheItemsAbsent) {
    PeerOwner owner(server_.display(), {{"UTF8_STRING", "never sent"}}, true);
    EXPECT_EQ(pasteboard_.items(), std::nullopt);
}

TEST_F(PasteboardTest, LargeDataGoesIncrementallyBothWays) {
    const std::string text = largeText();
    ASSERT_TRUE(pasteboard_.writeItems({itemOf({{"text/csv", text}})}));
    const auto served = convertClipboard(server_.display(), "text/csv");
    EXPECT_TRUE(served.incremental);
    EXPECT_EQ(served.type, "text/csv");
    EXPECT_EQ(served.bytes.size(), text.size());
    EXPECT_TRUE(served.bytes == text);

    PeerOwner owner(server_.display(), {{"UTF8_STRING", text}});
    const auto items = pasteboard_.items();
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->size(), 1u);
    ASSERT_EQ(items->front().entries.size(), 1u);
    EXPECT_TRUE(items->front().entries.front().second == bytesOf(text));
}

TEST_F(PasteboardTest, WritesAndOtherOwnersChangeTheCount) {
    const long start = pasteboard_.changeCount();
    const long cleared = pasteboard_.clearContents();
    EXPECT_GT(cleared, start);
    EXPECT_EQ(pasteboard_.items(), std::vector<PasteboardItem>{});
    // Cleared means owned with nothing to offer but the meta targets.
    EXPECT_EQ(
        testing::targetNames(server_.display(), convertClipboard(server_.display(), "TARGETS")),
        (std::vector<std::string>{"TARGETS", "TIMESTAMP", "MULTIPLE"}));

    ASSERT_TRUE(pasteboard_.writeItems({itemOf({{"text/html", "<i>x</i>"}})}));
    const long written = pasteboard_.changeCount();
    EXPECT_GT(written, cleared);
    // Written items follow what is there.
    ASSERT_TRUE(pasteboard_.writeItems({itemOf({{platform::pasteboard_type::string, "y"}})}));
    EXPECT_EQ(pasteboard_.items(),
              (std::vector<PasteboardItem>{
                  itemOf({{"text/html", "<i>x</i>"}, {platform::pasteboard_type::string, "y"}})}));
    // Nothing to write: no change.
    const long beforeNothing = pasteboard_.changeCount();
    EXPECT_FALSE(pasteboard_.writeItems({PasteboardItem{{{"text/html", std::nullopt}}}}));
    EXPECT_EQ(pasteboard_.changeCount(), beforeNothing);

    PeerOwner owner(server_.display(), {{"UTF8_STRING", "theirs"}});
    EXPECT_TRUE(countPasses(beforeNothing));
}

// A paste key posted just before the old contents are written back: the
// application's request, arriving a little later, still receives the new text.
TEST_F(PasteboardTest, RequestSoonAfterSetStringGetsTheNewTextThoughAWriteFollowsAtOnce) {
    for (int round = 0; round < 20; ++round) {
        const std::string fresh = "new text " + std::to_string(round);
        ASSERT_TRUE(pasteboard_.setString(fresh, platform::pasteboard_type::string));
        auto pasted = std::async(std::launch::async, [&] {
            std::this_thread::sleep_for(20ms);
            return convertClipboard(server_.display(), "UTF8_STRING").bytes;
        });
        pasteboard_.clearContents();
        ASSERT_TRUE(pasteboard_.writeItems({itemOf({{platform::pasteboard_type::string, "old"}})}));
        EXPECT_EQ(pasted.get(), fresh) << "round " << round;
        EXPECT_EQ(convertClipboard(server_.display(), "UTF8_STRING").bytes, "old");
    }
}

} // namespace
} // namespace orvik::linux_desktop
