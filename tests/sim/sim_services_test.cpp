/*
 * Drives the simulated window server, screen capture, events, workspace and pasteboard of a
 * SimDesktop. Each test sets up state with the desktop's own setters, calls the service through
 * platform(), and checks the answer or what the desktop recorded, such as posted events and
 * workspace calls. Several tests take a reference to a service first and change the desktop
 * afterwards, so services must look at the desktop's current state on each call instead of keeping
 * a copy from when they were obtained.
 */
#include "sim/desktop.hpp"
#include "sim/scene_image.hpp"

#include <gtest/gtest.h>

#include <future>

namespace orvik::sim {
namespace {

using namespace std::chrono_literals;

platform::RunningApplication app(pid_t pid, const char* name, bool active) {
    platform::RunningApplication result;
    result.pid = pid;
    result.localizedName = name;
    result.isActive = active;
    return result;
}

// The entries include one without an owner and one that is off screen. Both must come back
// unchanged and in the order they were added, so nothing is filtered or filled in.
TEST(SimWindowServerTest, HandsOutTheListAsStoredUntilItIsUnavailable) {
    SimDesktop desktop;
    const platform::WindowInfo unknownOwner{.number = 5};
    const platform::WindowInfo titled{.ownerPid = 7,
                                      .number = 6,
                                      .bounds = Rect{0, 0, 100, 100},
                                      .isOnScreen = false,
                                      .name = "T"};
    desktop.addWindowEntry(unknownOwner);
    desktop.addWindowEntry(titled);
    EXPECT_EQ(desktop.platform().windowServer.onScreenWindowList(),
              (std::vector<platform::WindowInfo>{unknownOwner, titled}));

    desktop.setWindowListAvailable(false);
    // An unavailable list is an absent value, which callers can tell from an empty list of
    // windows.
    EXPECT_FALSE(desktop.platform().windowServer.onScreenWindowList());
}

// In front and focused: the first window of layer 0 while its owner is the
// frontmost application (named so, else the active one).
TEST(SimWindowServerTest, TheFirstNormalWindowOfTheFrontmostApplicationIsInFront) {
    SimDesktop desktop;
    desktop.addApplication(app(7, "A", true));
    desktop.addApplication(app(8, "B", false));
    // Window 1 comes first in the list but sits on layer 3, so it is passed over. That makes
    // window 2 the front one, and window 3, of the same application and layer, is behind it.
    desktop.addWindowEntry({.ownerPid = 8, .number = 1, .layer = 3});
    desktop.addWindowEntry({.ownerPid = 7, .number = 2, .layer = 0});
    desktop.addWindowEntry({.ownerPid = 7, .number = 3, .layer = 0});
    auto& server = desktop.platform().windowServer;
    EXPECT_EQ(server.isInFrontAndFocused(2), true);
    EXPECT_EQ(server.isInFrontAndFocused(1), false);
    EXPECT_EQ(server.isInFrontAndFocused(3), false);
    // Application 7 is still flagged active, so the false below shows that the named frontmost
    // application takes precedence over the flag.
    desktop.setFrontmost(8);
    EXPECT_EQ(server.isInFrontAndFocused(2), false);

    // Restores the setup in which window 2 was in front, so the absent answer can come from
    // nothing but the front window being unknown. The flag is then reset before the list is
    // withdrawn, which tests each cause alone.
    desktop.setFrontmost(7);
    desktop.setFrontWindowKnown(false);
    EXPECT_EQ(server.isInFrontAndFocused(2), std::nullopt);
    desktop.setFrontWindowKnown(true);
    desktop.setWindowListAvailable(false);
    EXPECT_EQ(server.isInFrontAndFocused(2), std::nullopt);
}

TEST(SimWindowServerTest, WindowImagesExistOnlyWhereTheSceneHasThem) {
    SimDesktop desktop;
    desktop.setWindowImage(7, makeImage(3, 2, {10, 20, 30, 255}));
    auto image = desktop.platform().windowServer.windowImage(7);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    // Four bytes per pixel with no padding between rows: 3 x 2 x 4 = 24.
    EXPECT_EQ(image->rgba.size(), 3u * 2 * 4);
    EXPECT_EQ(desktop.platform().windowServer.windowImage(8), nullptr);
}

TEST(SimImageTest, StoresPremultipliedAlpha) {
    // Each colour is scaled by alpha / 255: 200 x 128 / 255 is about 100.4 and is stored as 100,
    // 100 x 128 / 255 is about 50.2 and is stored as 50. Alpha itself stays 128.
    auto image = makeImage(1, 1, {200, 100, 0, 128});
    EXPECT_EQ(image->rgba, (std::vector<std::uint8_t>{100, 50, 0, 128}));
}

// Which of its two arguments the completion received.
struct CaptureOutcome {
    bool hasValue = false;
    bool hasError = false;
};

CaptureOutcome captureWith(CaptureBehaviour behaviour) {
    SimDesktop desktop;
    desktop.setWindowImage(7, makeImage(4, 4, {0, 0, 0, 255}));
    ScreenCaptureModel model;
    model.image = behaviour;
    desktop.setScreenCapture(model);
    // A promise cannot be copied, so the completion holds it through a shared pointer and can
    // itself be copied. Sharing also keeps the promise alive if the completion runs after this
    // function has stopped waiting.
    auto promise = std::make_shared<std::promise<CaptureOutcome>>();
    auto future = promise->get_future();
    desktop.platform().screenCapture.captureImage(
        {.window = {7, {}}}, {},
        [promise](platform::ImageRef image, std::optional<platform::CaptureError> error) {
            // A promise accepts one value; a second completion would make this call throw.
            promise->set_value({image != nullptr, error.has_value()});
        });
    // Limits the wait, so a completion that does not arrive cannot block the test run.
    if (future.wait_for(2s) != std::future_status::ready)
        return {};
    return future.get();
}

TEST(SimScreenCaptureTest, CompletesOnceWithAValueAnErrorNeitherOrNever) {
    auto answered = captureWith(CaptureBehaviour::answers);
    EXPECT_TRUE(answered.hasValue && !answered.hasError);
    auto failed = captureWith(CaptureBehaviour::fails);
    EXPECT_TRUE(!failed.hasValue && failed.hasError);
    auto empty = captureWith(CaptureBehaviour::empty);
    EXPECT_TRUE(!empty.hasValue && !empty.hasError);
}

TEST(SimScreenCaptureTest, AHangingRequestNeverCompletes) {
    SimDesktop desktop;
    ScreenCaptureModel model;
    model.content = CaptureBehaviour::hangs;
    desktop.setScreenCapture(model);
    // The completion captures a copy of this pointer, which raises the use count to 2 for as long
    // as the completion exists anywhere. Back at 1, no copy of it is left.
    auto called = std::make_shared<bool>(false);
    desktop.platform().screenCapture.getShareableContent([called](auto, auto) { *called = true; });
    // The completion was let go of uncalled, so nothing can ever call it.
    EXPECT_EQ(called.use_count(), 1);
    EXPECT_FALSE(*called);
}

TEST(SimScreenCaptureTest, OffersTheConfiguredShareableWindows) {
    SimDesktop desktop;
    desktop.setWindowImage(7, makeImage(1, 1, {0, 0, 0, 255}));
    ScreenCaptureModel model;
    // Window 7 has an image and 9 has none, yet 9 alone is offered: an explicit list replaces
    // whatever the images would suggest.
    model.shareableWindowIds = std::vector<std::uint32_t>{9};
    desktop.setScreenCapture(model);
    std::promise<std::vector<std::uint32_t>> ids;
    // Capturing by reference works because get() below blocks until the value is set, so ids
    // outlives the call to the completion.
    desktop.platform().screenCapture.getShareableContent([&](auto windows, auto) {
        std::vector<std::uint32_t> result;
        for (const auto& w : *windows)
            result.push_back(w.windowId);
        ids.set_value(result);
    });
    EXPECT_EQ(ids.get_future().get(), std::vector<std::uint32_t>{9});
}

TEST(SimEventsTest, CreationFailsAfterTheConfiguredCountAndPostsAreLogged) {
    SimDesktop desktop;
    auto& events = desktop.platform().events;
    EventFailures failures;
    // The count is of creations that still succeed: the first mouse event is made and the second
    // is refused. Keyboard events are not affected, as the key created afterwards shows.
    failures.mouseAfter = 1;
    desktop.setEventFailures(failures);
    auto source = events.createSource(platform::EventSourceState::combinedSession);
    ASSERT_TRUE(source);
    auto move = events.createMouseEvent(source.get(), platform::MouseEventType::mouseMoved, {1, 2},
                                        platform::MouseButton::left);
    ASSERT_TRUE(move);
    EXPECT_FALSE(events.createMouseEvent(source.get(), platform::MouseEventType::leftMouseDown,
                                         {1, 2}, platform::MouseButton::left));
    auto key = events.createKeyboardEvent(nullptr, 9, true);
    ASSERT_TRUE(key);
    // Flags are set on the event after creation and before posting, so the log has to show the
    // event as it was when posted.
    key->flags = platform::event_flag::command;
    // One event goes to a tap and one to a process. Both land in the same log in posting order,
    // the first with its tap and the second with its pid.
    events.post(platform::EventTap::hid, *move);
    events.postToPid(100, *key);
    auto posted = desktop.postedEvents();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].tap, platform::EventTap::hid);
    EXPECT_EQ(posted[0].event.source, platform::EventSourceState::combinedSession);
    EXPECT_EQ(posted[1].pid, 100);
    EXPECT_EQ(posted[1].event.flags, platform::event_flag::command);

    failures.source = true;
    desktop.setEventFailures(failures);
    EXPECT_EQ(events.createSource(platform::EventSourceState::combinedSession), nullptr);
}

TEST(SimWorkspaceTest, ActivationMakesOneApplicationActiveAndFrontmost) {
    SimDesktop desktop;
    desktop.addApplication(app(1, "A", true));
    desktop.addApplication(app(2, "B", false));
    auto& workspace = desktop.platform().workspace;
    EXPECT_TRUE(workspace.activate(2, platform::activation_option::allWindows));
    EXPECT_FALSE(workspace.runningApplication(1)->isActive);
    EXPECT_TRUE(workspace.runningApplication(2)->isActive);
    EXPECT_EQ(workspace.frontmostApplication()->pid, 2);
    EXPECT_FALSE(workspace.runningApplication(3));
    EXPECT_FALSE(workspace.activate(3, 0));
    // Two entries for the two activate calls, so the failed one for the unknown pid 3 is logged as
    // well, while the lookups in between are not.
    EXPECT_EQ(desktop.workspaceCalls().size(), 2u);
}

TEST(SimPasteboardTest, ClearSetAndWriteBackSkippingTypesWithoutData) {
    SimDesktop desktop;
    auto& pasteboard = desktop.platform().pasteboard;
    platform::PasteboardItem saved;
    // The second type is listed without data. Writing the item back drops that type and keeps the
    // item with its one remaining entry.
    saved.entries = {{"public.html", std::vector<std::uint8_t>{'<', 'b', '>'}},
                     {"public.tiff", std::nullopt}};
    pasteboard.clearContents();
    pasteboard.setString("hi", platform::pasteboard_type::string);
    EXPECT_EQ(desktop.pasteboardItems().size(), 1u);
    // Removes "hi" first, so the single item found afterwards can be the saved one alone.
    pasteboard.clearContents();
    pasteboard.writeItems({saved});
    auto items = desktop.pasteboardItems();
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(items[0].entries.size(), 1u);
    EXPECT_EQ(items[0].entries[0].first, "public.html");

    // No value here makes items() return nothing at all, which differs from a pasteboard that
    // holds zero items.
    desktop.setPasteboardItems(std::nullopt);
    EXPECT_FALSE(pasteboard.items());
}

} // namespace
} // namespace orvik::sim
