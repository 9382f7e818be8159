/*
 * Tests the permission window from launch to the end of the process, on the fixture's simulated
 * desktop. The content goes from a spinner to one card for each missing permission, and to a Done
 * button once nothing is missing. Tests change the grants, make the application active so that the
 * status is read again, and compare the content tree, the window records and the journal of
 * effects. A launch with a preselected permission skips the window and goes straight to the
 * request for that permission. The helpers at the top check the parts that several states share.
 */
#include "permissions_ui_fixture.hpp"

#include "core/permissions/permission_palette.hpp"
#include "core/permissions/system_settings_links.hpp"

namespace orvik::app::testing {
namespace {

namespace palette = core::PermissionPalette;
using core::PermissionKind;

// The reference points into content, so the caller must keep that content alive while using it. A
// root of another kind makes std::get throw, which fails the test.
const ui::Stack& stackOf(const ui::Content& content) {
    return std::get<ui::Stack>(content.root);
}

// The header every state shows, with its texts.
void expectHeader(const ui::Content& content, const std::string& heading,
                  const std::string& subheading) {
    EXPECT_EQ(content.decoration.background, palette::background);
    EXPECT_EQ(content.insets, (ui::Edges{22, 18, 20, 18}));
    EXPECT_TRUE(content.bottomInsetIsMinimum);
    const auto& stack = stackOf(content);
    EXPECT_EQ(stack.axis, ui::Axis::vertical);
    EXPECT_EQ(stack.alignment, ui::StackAlignment::leading);
    EXPECT_EQ(stack.spacing, 10);
    // A failed ASSERT leaves only this helper, not the test that called it; here it keeps
    // children[0] from being read on an empty stack.
    ASSERT_FALSE(stack.children.empty());
    const auto& header = std::get<ui::Stack>(stack.children[0]);
    EXPECT_EQ(header.alignment, ui::StackAlignment::center);
    EXPECT_EQ(header.spacing, 6);
    EXPECT_EQ(header.widthInset, 0);
    ASSERT_EQ(header.children.size(), 3u);
    const auto& icon = std::get<ui::Image>(header.children[0]);
    EXPECT_EQ(std::get<ui::FileIcon>(icon.source).path,
              "/Applications/OrvikTenzel Computer Use.app");
    EXPECT_EQ(icon.width, 58);
    EXPECT_EQ(icon.height, 58);
    const auto& title = std::get<ui::Label>(header.children[1]);
    EXPECT_EQ(title.text, heading);
    EXPECT_EQ(title.font, (ui::Font{22, ui::FontWeight::bold}));
    EXPECT_EQ(title.color, palette::primaryText);
    EXPECT_TRUE(title.wordWrapping);
    const auto& sub = std::get<ui::Label>(header.children[2]);
    EXPECT_EQ(sub.text, subheading);
    EXPECT_EQ(sub.font, (ui::Font{12, ui::FontWeight::regular}));
    EXPECT_EQ(sub.color, palette::secondaryText);
    EXPECT_EQ(sub.alignment, ui::TextAlignment::center);
    EXPECT_EQ(sub.maxLines, 3);
    EXPECT_EQ(sub.widthInset, 10);
}

// Checks what the Allow and Done buttons have in common. Their sizes differ, so the callers check
// those: at least 52 by 30 for Allow, at least 82 wide and exactly 32 high for Done.
void expectPushButton(const ui::Button& button, const std::string& title) {
    EXPECT_EQ(button.style, ui::ButtonStyle::push);
    EXPECT_EQ(button.title, title);
    EXPECT_EQ(button.font, (ui::Font{13, ui::FontWeight::semibold}));
    EXPECT_EQ(button.contentTint, ui::white);
    EXPECT_EQ(button.bezelColor, ui::fixedColor(ui::SystemColor::controlAccent));
    EXPECT_TRUE(button.target);
}

// Only the symbol and the texts vary between cards. The symbol's description is separate from the
// title: the screenshots card is titled "Screenshots" but described as "Screen Recording".
void expectCard(const ui::Node& node, const std::string& symbol, const std::string& description,
                const std::string& title, const std::string& detail) {
    const auto& card = std::get<ui::Card>(node);
    EXPECT_EQ(card.decoration.background, palette::card);
    EXPECT_EQ(card.decoration.borderColor, palette::border);
    EXPECT_EQ(card.decoration.borderWidth, 1);
    EXPECT_EQ(card.decoration.cornerRadius, 14);
    EXPECT_EQ(card.height, 62);
    EXPECT_EQ(std::get<ui::Symbol>(card.image.source),
              (ui::Symbol{symbol, description, 30, ui::FontWeight::regular}));
    EXPECT_EQ(card.image.width, 34);
    EXPECT_EQ(card.image.height, 34);
    EXPECT_EQ(card.image.tint, ui::fixedColor(ui::SystemColor::controlAccent));
    EXPECT_EQ(card.imageLeading, 12);
    EXPECT_EQ(card.title.text, title);
    EXPECT_EQ(card.title.font, (ui::Font{13, ui::FontWeight::bold}));
    EXPECT_EQ(card.title.color, palette::primaryText);
    EXPECT_EQ(card.detail.text, detail);
    EXPECT_EQ(card.detail.font, (ui::Font{11, ui::FontWeight::regular}));
    EXPECT_EQ(card.detail.color, palette::secondaryText);
    EXPECT_EQ(card.textSpacing, 4);
    EXPECT_EQ(card.textLeading, 10);
    expectPushButton(card.button, "Allow");
    EXPECT_EQ(card.button.minWidth, 52);
    EXPECT_EQ(card.button.minHeight, 30);
    EXPECT_EQ(card.buttonTrailing, 12);
    EXPECT_EQ(card.minTextTrailing, 12);
}

TEST_F(PermissionModeTest, WindowIsTitledFixedSizeAndCentred) {
    launch(std::nullopt);
    const auto record = window();
    EXPECT_EQ(record.options.kind, platform::WindowKind::titled);
    EXPECT_EQ(record.options.title, "Enable OrvikTenzel Computer Use");
    EXPECT_EQ(record.options.contentSize, (Size{300, 315}));
    EXPECT_TRUE(record.options.titleHidden);
    EXPECT_TRUE(record.options.titleBarTransparent);
    EXPECT_EQ(record.options.background, palette::background);
    // Centred in the visible part of the screen, not in the whole of it: x is (1440 - 300) / 2 =
    // 570 and y is (875 - 315) / 2 = 280. The full height of 900 would give 292.5.
    EXPECT_EQ(record.frame, (Rect{570, 280, 300, 315}));
    EXPECT_TRUE(record.visible);
    EXPECT_TRUE(record.key);
}

TEST_F(PermissionModeTest, RunningTheModeMakesARegularApplicationThatEndsWhenGranted) {
    // A bound in case the mode never ends by itself. The check of now() below shows that the run
    // ended without any virtual time passing.
    loop.setRunLimit(10s);
    EXPECT_EQ(runPermissionCheck(PermissionKind::screenshots, platform,
                                 std::make_shared<MainQueue>(platform.application)),
              0);
    EXPECT_EQ(loop.activationPolicy(), platform::ActivationPolicy::regular);
    EXPECT_EQ(loop.now(), 0s);
}

TEST_F(PermissionModeTest, ContentOfEachState) {
    grant(false, false);
    launch(std::nullopt);
    {
        // The call needs this-> because the new local hides the member function of the same name.
        // Holding the pointer keeps the tree alive for the references taken from it below.
        auto content = this->content();
        expectHeader(*content, "Checking Computer Use", "Checking Accessibility and Screenshots.");
        const auto& stack = stackOf(*content);
        ASSERT_EQ(stack.children.size(), 2u);
        const auto& spinner = std::get<ui::Spinner>(stack.children[1]);
        EXPECT_TRUE(spinner.animating);
        EXPECT_EQ(spinner.horizontalHuggingPriority, 1000);
        EXPECT_TRUE(spinner.centredHorizontally);
    }
    // The first status is still waiting in the loop after launch, which is why the spinner could
    // be seen; running the pending work brings in the cards.
    loop.runPending();
    {
        auto content = this->content();
        expectHeader(*content, "Enable OrvikTenzel Computer Use",
                     "Grant permissions so Orvik Tenzel can use apps when you ask.");
        const auto& stack = stackOf(*content);
        // The header plus one card for each missing permission: three children with both missing,
        // two with one missing.
        ASSERT_EQ(stack.children.size(), 3u);
        expectCard(stack.children[1], "figure", "Accessibility", "Accessibility",
                   "Read and control app interfaces");
        expectCard(stack.children[2], "camera.viewfinder", "Screen Recording", "Screenshots",
                   "Capture windows for visual state");
    }
    grant(true, false);
    // Becoming active makes the mode read the status again, and the new content is there on
    // return, with no runPending() in between.
    loop.becomeActive();
    {
        auto content = this->content();
        const auto& stack = stackOf(*content);
        ASSERT_EQ(stack.children.size(), 2u);
        expectCard(stack.children[1], "camera.viewfinder", "Screen Recording", "Screenshots",
                   "Capture windows for visual state");
    }
    grant(true, true);
    loop.becomeActive();
    {
        auto content = this->content();
        expectHeader(*content, "Computer Use is Ready",
                     "Orvik Tenzel can use local apps when you ask.");
        const auto& stack = stackOf(*content);
        ASSERT_EQ(stack.children.size(), 2u);
        const auto& done = std::get<ui::Button>(stack.children[1]);
        expectPushButton(done, "Done");
        EXPECT_EQ(done.minWidth, 82);
        EXPECT_EQ(done.height, 32);
    }
}

TEST_F(PermissionModeTest, SpinnerThenReadyThenDoneClosesAndEndsTheProcess) {
    launch(std::nullopt);
    // The kind of the second child tells the states apart: a spinner while checking, a card while
    // something is missing, a button when ready. The temporary content lives until the end of the
    // full expression, so reading through it here is fine.
    EXPECT_TRUE(std::holds_alternative<ui::Spinner>(stackOf(*content()).children[1]));
    loop.runPending();
    EXPECT_TRUE(std::holds_alternative<ui::Button>(stackOf(*content()).children[1]));
    // Without a preselected permission the ready state waits for the user; only Done or closing
    // the window ends the process.
    EXPECT_FALSE(loop.isTerminated());
    ASSERT_TRUE(desktop.pressButton(windowTitle, "Done"));
    EXPECT_TRUE(window().closed);
    EXPECT_TRUE(loop.isTerminated());
}

TEST_F(PermissionModeTest, ClosingTheWindowEndsTheProcess) {
    // Accessibility stays missing, so the end can come only from closing the window and not from a
    // completed set of grants.
    grant(false, true);
    launch(std::nullopt);
    loop.runPending();
    ASSERT_TRUE(desktop.closeWindowAsUser(windowTitle));
    EXPECT_TRUE(loop.isTerminated());
}

TEST_F(PermissionModeTest, TheSameStatusDoesNotRebuild) {
    grant(true, false);
    launch(std::nullopt);
    loop.runPending();
    // Counts how often content was put into the window, so a rebuild with equal content would show
    // up too.
    const long sets = window().contentSets;
    EXPECT_EQ(sets, 2); // the spinner, then the first status
    loop.becomeActive();
    loop.becomeActive();
    EXPECT_EQ(window().contentSets, sets);
    grant(true, true);
    loop.becomeActive();
    EXPECT_EQ(window().contentSets, sets + 1);
}

TEST_F(PermissionModeTest, AllowRequestsOpensTheLinkThenShowsTheAssistant) {
    // With accessibility granted only the screenshots card is left, so the title "Allow" names a
    // single button.
    grant(true, false);
    launch(std::nullopt);
    loop.runPending();
    const long checks = desktop.screenCaptureChecks();
    // The journal's length before the press is the index of the first entry the press adds, so the
    // entries are compared from there on in order: the system is asked for access before the
    // settings link is opened.
    const auto before = desktop.journal().size();
    ASSERT_TRUE(desktop.pressButton(windowTitle, "Allow"));
    const auto journal = desktop.journal();
    ASSERT_GE(journal.size(), before + 3);
    EXPECT_EQ(sim::describe(journal[before].effect), "press Allow");
    EXPECT_EQ(sim::describe(journal[before + 1].effect), "requestScreenCaptureAccess");
    EXPECT_EQ(sim::describe(journal[before + 2].effect),
              "openURL " + core::systemSettingsLink(PermissionKind::screenshots));
    EXPECT_EQ(sim::describe(journal[before + 3].effect), "createWindow " + panelTitle);
    EXPECT_EQ(desktop.screenCaptureAccessRequests(), 1);
    EXPECT_EQ(desktop.screenCaptureChecks(), checks); // asking is not a check
}

TEST_F(PermissionModeTest, AccessibilityAllowOpensItsLinkWithoutAsking) {
    grant(false, true);
    launch(std::nullopt);
    loop.runPending();
    ASSERT_TRUE(desktop.pressButton(windowTitle, "Allow"));
    // Only the screenshots permission has an access request to make; for accessibility the press
    // goes straight to the settings link.
    EXPECT_EQ(desktop.screenCaptureAccessRequests(), 0);
    EXPECT_EQ(desktop.workspaceCalls().back().argument,
              core::systemSettingsLink(PermissionKind::accessibility));
    ASSERT_TRUE(panel());
}

TEST_F(PermissionModeTest, ALinkThatNothingOpensIsReportedAndTheAssistantStillShows) {
    desktop.setURLsOpen(false);
    grant(false, true);
    launch(std::nullopt);
    loop.runPending();
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(desktop.pressButton(windowTitle, "Allow"));
    // The whole captured text is compared, so a second message or a repeated one would fail as
    // well.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "orvik-computer-use-macos: nothing opened " +
                  core::systemSettingsLink(PermissionKind::accessibility) + "\n");
    ASSERT_TRUE(panel());
    EXPECT_FALSE(panel()->closed);
    EXPECT_FALSE(loop.isTerminated());
}

TEST_F(PermissionModeTest, GrantingEverythingClosesTheAssistantAndShowsDone) {
    grant(false, true);
    launch(std::nullopt);
    loop.runPending();
    ASSERT_TRUE(desktop.pressButton(windowTitle, "Allow"));
    grant(true, true);
    loop.becomeActive();
    EXPECT_TRUE(panel()->closed);
    // Closing the assistant must also take its scheduled work with it; anything left in the loop
    // would be counted here.
    EXPECT_EQ(loop.pendingWorkItems(), 0u);
    EXPECT_TRUE(std::holds_alternative<ui::Button>(stackOf(*content()).children[1]));
    EXPECT_FALSE(loop.isTerminated());
}

TEST_F(PermissionModeTest, AButtonsActionObjectIsReleasedWithItsButton) {
    grant(false, false);
    launch(std::nullopt);
    loop.runPending();
    // A weak pointer watches the target without owning it. The content pointer is dropped at the
    // end of this statement; a test that kept it would keep the old button's target alive and the
    // check after the rebuild would fail.
    std::weak_ptr<const ui::ButtonTarget> allow =
        std::get<ui::Card>(stackOf(*content()).children[1]).button.target;
    ASSERT_FALSE(allow.expired());
    grant(true, false);
    loop.becomeActive(); // a new status rebuilds the content: the old buttons go
    EXPECT_TRUE(allow.expired());
    // The second child is now the screenshots card, as the accessibility card that stood there is
    // gone. Its target must live on as long as its content is shown.
    std::weak_ptr<const ui::ButtonTarget> current =
        std::get<ui::Card>(stackOf(*content()).children[1]).button.target;
    EXPECT_FALSE(current.expired());
}

TEST_F(PermissionModeTest, PreselectedPermissionAlreadyGrantedEndsAtOnce) {
    launch(PermissionKind::screenshots);
    // With a preselected permission the window exists but stays hidden. The journal is copied
    // before any pending work runs, so the request and the link belong to the launch itself and do
    // not wait for the first status.
    EXPECT_FALSE(window().visible);
    const auto journal = desktop.journal();
    // The position of the first entry whose description starts with `operation`.
    auto at = [&](const std::string& operation) {
        return std::find_if(journal.begin(), journal.end(),
                            [&](const auto& e) {
                                // Searching backwards from position 0 can match only at the start,
                                // which makes this a prefix test.
                                return sim::describe(e.effect).rfind(operation, 0) == 0;
                            }) -
               journal.begin();
    };
    EXPECT_LT(at("requestScreenCaptureAccess"), at("openURL"));
    // A missing operation gets the journal's size as its position, so the comparison above would
    // also pass with no openURL at all: in a journal of 10 entries, 3 < 10 holds. This line rules
    // that out, since 10 < 10 does not.
    EXPECT_LT(at("openURL"), static_cast<long>(journal.size()));
    loop.runPending();
    EXPECT_TRUE(loop.isTerminated());
    EXPECT_FALSE(window().visible);
    // The process ends directly, not by way of closing the hidden window.
    EXPECT_EQ(window().closeCount, 0);
}

TEST_F(PermissionModeTest, PreselectedPermissionEndsWhenGrantedOrWhenTheAssistantCloses) {
    // Screenshots are granted from the start, yet the mode keeps running below: what counts is the
    // preselected permission.
    grant(false, true);
    launch(PermissionKind::accessibility);
    loop.runPending();
    EXPECT_FALSE(loop.isTerminated());
    EXPECT_EQ(desktop.screenCaptureAccessRequests(), 0);
    grant(true, true);
    loop.becomeActive();
    // Unlike the mode without a preselected permission, no Done button has to be pressed: the
    // grant itself ends the process and closes the assistant.
    EXPECT_TRUE(loop.isTerminated());
    EXPECT_TRUE(panel()->closed);
}

} // namespace
} // namespace orvik::app::testing
