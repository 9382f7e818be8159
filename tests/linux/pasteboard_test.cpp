// Google Test comes before Xlib, whose macros (None, Bool) would rename its identifiers.
#include <gtest/gtest.h>

#include "linux/clipboard/linux_pasteboard.hpp"
#include "linux/selection_peer.hpp"
#include "support/finishes_in_time.hpp"
#include "support/xvfb_server.hpp"

#include <future>
#include <thread>

namespace orvik::linux_desktop {
namespace {

using namespace std::chrono_literals;
using platform::PasteboardItem;
using testing::convertClipboard;
using testing::ManagerAnswer;
using testing::PeerClipboardManager;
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

// The pasteboard destroyed at the end of the process, and the desktop's
// clipboard manager that keeps what it served.
class ClipboardManagerTest : public ::testing::Test {
  protected:
    testing::XvfbServer server_;
    DesktopGeneration generation_;
    std::unique_ptr<LinuxPasteboard> pasteboard_ =
        std::make_unique<LinuxPasteboard>(generation_, server_.display(), timing(10s));

    static PasteboardTiming timing(std::chrono::milliseconds managerPatience) {
        return {
            .ownerPatience = 200ms, .handOver = 50ms, .clipboardManagerPatience = managerPatience};
    }

    // A new pasteboard whose hand-over waits at most `managerPatience`.
    void renewPasteboard(std::chrono::milliseconds managerPatience) {
        pasteboard_.reset();
        pasteboard_ = std::make_unique<LinuxPasteboard>(generation_, server_.display(),
                                                        timing(managerPatience));
    }

    // Destroys the pasteboard on a thread of its own; false if that hangs.
    bool destroyedInTime() {
        std::shared_ptr<LinuxPasteboard> pasteboard = std::move(pasteboard_);
        return testing::finishesInTime(
            [pasteboard = std::move(pasteboard)]() mutable { pasteboard.reset(); });
    }

    // CLIPBOARD read by another client, with patience for a loaded machine.
    testing::PeerConversion readClipboard(const std::string& target) const {
        return convertClipboard(server_.display(), target, 10s);
    }

    // As pasteText leaves it: the pasted text, then the user's contents written back.
    void restoreAfterPaste(const std::vector<PasteboardItem>& usersItems) {
        ASSERT_TRUE(pasteboard_->setString("pasted", platform::pasteboard_type::string));
        pasteboard_->clearContents();
        ASSERT_TRUE(pasteboard_->writeItems(usersItems));
    }
};

TEST_F(ClipboardManagerTest, TheUsersTextOutlivesThePasteboardInTheManager) {
    PeerClipboardManager manager(server_.display());
    const std::string text = "the user's caf\xc3\xa9";
    restoreAfterPaste({itemOf({{platform::pasteboard_type::string, text},
                               {"text/html", "<b>copied</b>"},
                               {"image/png", "not text"}})});
    pasteboard_.reset();

    ASSERT_TRUE(manager.waitUntilOwning());
    const auto utf8 = readClipboard("UTF8_STRING");
    EXPECT_EQ(utf8.type, "UTF8_STRING");
    EXPECT_EQ(utf8.bytes, text);
    EXPECT_EQ(readClipboard("text/plain;charset=utf-8").bytes, text);
    EXPECT_EQ(readClipboard("text/html").bytes, "<b>copied</b>");
    // Only text is handed over.
    EXPECT_EQ(readClipboard("image/png").type, "");
    EXPECT_EQ(manager.saveRequests(), 1);
}

TEST_F(ClipboardManagerTest, LargeTextOutlivesThePasteboardIncrementally) {
    for (const bool viaMultiple : {false, true}) {
        SCOPED_TRACE(viaMultiple ? "through MULTIPLE" : "one target at a time");
        renewPasteboard(10s);
        PeerClipboardManager manager(server_.display(),
                                     {.answer = ManagerAnswer::saves, .viaMultiple = viaMultiple});
        const std::string text = largeText();
        restoreAfterPaste({itemOf({{platform::pasteboard_type::string, text}})});
        pasteboard_.reset();

        ASSERT_TRUE(manager.waitUntilOwning());
        const auto saved = manager.saved();
        ASSERT_TRUE(saved.contains("UTF8_STRING"));
        EXPECT_TRUE(saved.at("UTF8_STRING") == text);
        const auto served = readClipboard("UTF8_STRING");
        EXPECT_TRUE(served.incremental);
        EXPECT_EQ(served.bytes.size(), text.size());
        EXPECT_TRUE(served.bytes == text);
    }
}

TEST_F(ClipboardManagerTest, AskedOnceTheManagerSavesAndTheDestructorDoesNotAskAgain) {
    PeerClipboardManager manager(server_.display());
    restoreAfterPaste({itemOf({{platform::pasteboard_type::string, "kept"}})});
    EXPECT_EQ(pasteboard_->handOverClipboard(), ClipboardHandOver::saved);
    // Only the text targets are listed to be saved.
    EXPECT_EQ(
        manager.listedTargets(),
        (std::vector<std::string>{"UTF8_STRING", "text/plain;charset=utf-8", "STRING", "TEXT"}));
    pasteboard_.reset();
    ASSERT_TRUE(manager.waitUntilOwning());
    EXPECT_EQ(readClipboard("UTF8_STRING").bytes, "kept");
    EXPECT_EQ(manager.saveRequests(), 1);
}

TEST_F(ClipboardManagerTest, WithoutAManagerNothingIsWaitedFor) {
    // A wait for the manager would show as a hang.
    renewPasteboard(std::chrono::hours(1));
    restoreAfterPaste({itemOf({{platform::pasteboard_type::string, "mine"}})});
    EXPECT_EQ(pasteboard_->handOverClipboard(), ClipboardHandOver::noManager);
    // Written again, so that the destructor hands over once more.
    ASSERT_TRUE(pasteboard_->setString("mine again", platform::pasteboard_type::string));
    EXPECT_TRUE(destroyedInTime());
}

TEST_F(ClipboardManagerTest, NothingIsHandedOverWhenTheClipboardIsAnothersOrHoldsNoText) {
    PeerClipboardManager manager(server_.display());
    // A wait for the manager would show as a hang.
    renewPasteboard(std::chrono::hours(1));
    EXPECT_EQ(pasteboard_->handOverClipboard(), ClipboardHandOver::nothingToHandOver);
    ASSERT_TRUE(pasteboard_->writeItems({itemOf({{"image/png", "not text"}})}));
    EXPECT_EQ(pasteboard_->handOverClipboard(), ClipboardHandOver::nothingToHandOver);
    ASSERT_TRUE(pasteboard_->setString("taken", platform::pasteboard_type::string));
    {
        PeerOwner other(server_.display(), {{"UTF8_STRING", "theirs"}});
        EXPECT_EQ(pasteboard_->handOverClipboard(), ClipboardHandOver::nothingToHandOver);
    }
    EXPECT_TRUE(destroyedInTime());
    EXPECT_EQ(manager.saveRequests(), 0);
}

TEST_F(ClipboardManagerTest, AManagerThatNeverAnswersIsWaitedForOnlyUntilTheBound) {
    PeerClipboardManager manager(server_.display(), {.answer = ManagerAnswer::silent});
    renewPasteboard(300ms);
    restoreAfterPaste({itemOf({{platform::pasteboard_type::string, "lost"}})});
    EXPECT_EQ(pasteboard_->handOverClipboard(), ClipboardHandOver::unanswered);
    EXPECT_TRUE(manager.waitForSaveRequests(1));
    // The destructor asks again after a write, and gives up as well.
    ASSERT_TRUE(pasteboard_->setString("lost again", platform::pasteboard_type::string));
    EXPECT_TRUE(destroyedInTime());
    EXPECT_TRUE(manager.waitForSaveRequests(2));
}

TEST_F(ClipboardManagerTest, AManagerThatRefusesEndsTheHandOver) {
    PeerClipboardManager manager(server_.display(), {.answer = ManagerAnswer::refuses});
    // A wait for the manager would show as a hang.
    renewPasteboard(std::chrono::hours(1));
    restoreAfterPaste({itemOf({{platform::pasteboard_type::string, "refused"}})});
    EXPECT_EQ(pasteboard_->handOverClipboard(), ClipboardHandOver::refused);
    ASSERT_TRUE(pasteboard_->setString("refused again", platform::pasteboard_type::string));
    EXPECT_TRUE(destroyedInTime());
    EXPECT_EQ(manager.saveRequests(), 2);
    EXPECT_FALSE(manager.waitUntilOwning(0ms));
}

} // namespace
} // namespace orvik::linux_desktop
