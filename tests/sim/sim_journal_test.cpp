/*
 * Checks the journal in which a SimDesktop records what was done to it, such as sleeps, posted
 * events, pasteboard use, workspace calls, attribute writes and actions, each with its virtual
 * time. Most tests act through the platform interface, turn the journal into text and compare the
 * whole sequence, so an extra, missing or misplaced entry fails. Others compare the views of one
 * kind with the same journal, or check that times stay in order when two threads use one desktop.
 */
#include "common/ax_names.hpp"
#include "sim/desktop.hpp"
#include "sim/text_bytes.hpp"
#include "sim/virtual_clock.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace orvik::sim {
namespace {

using namespace std::chrono_literals;
using platform::EventTap;
using platform::MouseButton;
using platform::MouseEventType;
using platform::PasteboardItem;
using ::testing::ElementsAre;

// Renders each entry with describe(), in journal order, so a failed comparison prints readable
// lines.
std::vector<std::string> lines(const std::vector<JournalEntry>& journal) {
    std::vector<std::string> result;
    for (const auto& entry : journal)
        result.push_back(describe(entry));
    return result;
}

using testing::bytes;

// An entry carries the time at which its step began. The first sleep is at 0ms and lasts 1000ms,
// so the move is at 1000ms; after 50ms more the button goes down at 1050ms, and after another 50ms
// it comes up at 1100ms.
TEST(SimJournalTest, RecordsAClickAsMovePauseDownPauseUpAtItsVirtualTimes) {
    SimDesktop desktop;
    auto p = desktop.platform();
    p.clock.sleep(1s); // the journal's times are the clock's, not times since the first entry
    auto source = p.events.createSource(platform::EventSourceState::combinedSession);
    // Without a click state the field is not written at all, and the description then leaves it
    // out, as in the line for the move.
    auto event = [&](MouseEventType type, std::optional<std::int64_t> clickState) {
        auto created = p.events.createMouseEvent(source.get(), type, {150, 112}, MouseButton::left);
        created->flags = platform::event_flag::command;
        if (clickState)
            created->integerFields[platform::event_field::mouseClickState] = *clickState;
        return *created;
    };
    p.events.post(EventTap::hid, event(MouseEventType::mouseMoved, std::nullopt));
    p.clock.sleep(50ms);
    p.events.post(EventTap::hid, event(MouseEventType::leftMouseDown, 1));
    p.clock.sleep(50ms);
    p.events.post(EventTap::hid, event(MouseEventType::leftMouseUp, 1));

    EXPECT_THAT(lines(desktop.journal()),
                ElementsAre("0ms sleep 1000ms",
                            "1000ms post hid mouseMoved (150, 112) left flags 0x100000",
                            "1000ms sleep 50ms",
                            "1050ms post hid leftMouseDown (150, 112) left flags 0x100000 "
                            "clickState 1",
                            "1050ms sleep 50ms",
                            "1100ms post hid leftMouseUp (150, 112) left flags 0x100000 "
                            "clickState 1"));
    const auto journal = desktop.journal();
    // Index 3 is the button going down, after the first sleep, the move and the second sleep.
    EXPECT_EQ(journal[3].at, 1050ms);
    EXPECT_EQ(journal[3].get<PostedEvent>()->event.mouseType, MouseEventType::leftMouseDown);
    EXPECT_EQ(journal[4].get<Sleep>()->duration, 50ms);
    EXPECT_EQ(desktop.clock().now(), 1100ms);
    // The sleeps of 1000, 50 and 50ms add up to the clock's 1100ms.
    EXPECT_EQ(desktop.clock().sleepCalls(), 3);
}

TEST(SimJournalTest, RecordsAPasteAsSaveClearSetKeysRestoreWithChangeCounts) {
    SimDesktop desktop;
    // One type is declared without data, so that the test shows what a save and restore does with
    // it.
    PasteboardItem rich{{{"public.html", bytes("<b>x</b>")}, {"public.tiff", std::nullopt}}};
    PasteboardItem plain{{{platform::pasteboard_type::string, bytes("x")}}};
    desktop.setPasteboardItems(std::vector<PasteboardItem>{rich, plain});
    auto p = desktop.platform();

    // The items must be saved before the clear, which empties the pasteboard.
    auto saved = p.pasteboard.items();
    ASSERT_TRUE(saved);
    // Putting the initial items in place did not count as a change, so this clear is the first.
    EXPECT_EQ(p.pasteboard.clearContents(), 1);
    p.pasteboard.setString("new text", platform::pasteboard_type::string);
    for (bool down : {true, false}) {
        auto key = p.events.createKeyboardEvent(nullptr, virtual_key::v, down);
        key->flags = platform::event_flag::command;
        // Posted to a process and not to a tap, which the journal shows as "pid 501".
        p.events.postToPid(501, *key);
    }
    p.clock.sleep(100ms);
    p.pasteboard.clearContents();
    EXPECT_TRUE(p.pasteboard.writeItems(*saved));

    // The writeItems line lists the items as they were handed over, with the type that has no
    // data, though the pasteboard does not keep that type. The clear, set, clear and write bring
    // the count to 4, while the read adds an entry but no change.
    EXPECT_THAT(
        lines(desktop.journal()),
        ElementsAre("0ms pasteboard read [[public.html \"<b>x</b>\", public.tiff no data], "
                    "[public.utf8-plain-text \"x\"]]",
                    "0ms pasteboard clear, change 1",
                    "0ms pasteboard setString [[public.utf8-plain-text \"new text\"]], change 2",
                    "0ms post pid 501 keyDown key 9 flags 0x100000",
                    "0ms post pid 501 keyUp key 9 flags 0x100000", "0ms sleep 100ms",
                    "100ms pasteboard clear, change 3",
                    "100ms pasteboard writeItems [[public.html \"<b>x</b>\", public.tiff no data], "
                    "[public.utf8-plain-text \"x\"]], change 4"));
    // Types without data cannot be written back; everything else is as before.
    PasteboardItem richWithData{{{"public.html", bytes("<b>x</b>")}}};
    EXPECT_EQ(desktop.pasteboardItems(), (std::vector<PasteboardItem>{richWithData, plain}));
    EXPECT_EQ(desktop.pasteboardChangeCount(), 4);
}

TEST(SimJournalTest, KindViewsAreTheJournalsEntriesOfOneKind) {
    SimDesktop desktop;
    platform::RunningApplication app;
    app.pid = 7;
    desktop.addApplication(app);
    desktop.addElement("field", 7);
    desktop.setAttribute("field", ax_attribute::value, "a", true);
    desktop.setActions("field", {ax_action::confirm});
    desktop.setElementAttribute(applicationElementId(7), ax_attribute::focusedUIElement, "field");
    auto p = desktop.platform();
    auto& ax = p.accessibility;
    // The element is copied here, because the result it is read from lasts only until the end of
    // this statement.
    auto field = *ax.attributeValue(ax.applicationElement(7), ax_attribute::focusedUIElement)
                      .value()
                      ->element();

    p.workspace.activate(7, platform::activation_option::allWindows);
    EXPECT_EQ(ax.setAttributeValue(field, ax_attribute::value, "b"), platform::AXError::success);
    // The field has no title, so this write is refused and must leave no entry.
    EXPECT_EQ(ax.setAttributeValue(field, ax_attribute::title, "refused"),
              platform::AXError::attributeUnsupported);
    EXPECT_EQ(ax.performAction(field, ax_action::confirm), platform::AXError::success);
    desktop.openBundle("com.example.a");
    p.events.post(EventTap::session, *p.events.createKeyboardEvent(nullptr, 0, true));

    // The accessibility read that fetched the field is not journaled either, unlike a pasteboard
    // read.
    EXPECT_THAT(lines(desktop.journal()),
                ElementsAre("0ms activate 7 options 1", "0ms write AXValue on field \"b\"",
                            "0ms perform AXConfirm on field", "0ms openBundle com.example.a",
                            "0ms post session keyDown key 0 flags 0x0"));
    // Activating and opening a bundle are both workspace calls, kept in the order they were made.
    ASSERT_EQ(desktop.workspaceCalls().size(), 2u);
    EXPECT_EQ(desktop.workspaceCalls()[1].operation, "openBundle");
    ASSERT_EQ(desktop.attributeWrites().size(), 1u);
    EXPECT_EQ(*desktop.attributeWrites()[0].value.string(), "b");
    ASSERT_EQ(desktop.performedActions().size(), 1u);
    ASSERT_EQ(desktop.postedEvents().size(), 1u);
    EXPECT_EQ(desktop.postedEvents()[0].tap, EventTap::session);
}

// Milliseconds are the largest unit here, as a sleep of one second reads "1000ms" above. 1500us is
// not a whole number of milliseconds and stays in microseconds; zero is given in milliseconds.
TEST(SimJournalTest, DescribesDurationsInTheirLargestWholeUnit) {
    EXPECT_EQ(describeDuration(50ms), "50ms");
    EXPECT_EQ(describeDuration(1500us), "1500us");
    EXPECT_EQ(describeDuration(std::chrono::nanoseconds(7)), "7ns");
    EXPECT_EQ(describeDuration(0ms), "0ms");
}

// Entries of threads that sleep and post at once are never out of time
// order: a sleep is journaled and the clock advanced in one step.
TEST(SimJournalTest, TimesNeverGoBackwardsWhenThreadsSleepAndPostAtOnce) {
    // How the threads interleave differs from run to run, so many rounds give a wrong order more
    // chances to show.
    for (int round = 0; round < 50; ++round) {
        SimDesktop desktop;
        auto p = desktop.platform();
        auto work = [&] {
            auto key = p.events.createKeyboardEvent(nullptr, 0, true);
            for (int i = 0; i < 20; ++i) {
                p.clock.sleep(1ms);
                p.events.post(EventTap::hid, *key);
            }
        };
        std::thread other(work);
        work();
        other.join();
        const auto journal = desktop.journal();
        // Two threads, 20 passes each, with a sleep and a post per pass: 2 * 20 * 2 = 80 entries.
        ASSERT_EQ(journal.size(), 80u);
        for (std::size_t i = 1; i < journal.size(); ++i)
            ASSERT_LE(journal[i - 1].at, journal[i].at) << "round " << round << ", entry " << i;
        // Sleeps on the virtual clock add up even when made by two threads at once: 40 sleeps of
        // 1ms end at 40ms, not at 20ms.
        EXPECT_EQ(desktop.clock().now(), 40ms);
    }
}

} // namespace
} // namespace orvik::sim
