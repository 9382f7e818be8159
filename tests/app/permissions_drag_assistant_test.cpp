#include "permissions_ui_fixture.hpp"

#include "core/permissions/permission_palette.hpp"

namespace orvik::app::testing {
namespace {

namespace palette = core::PermissionPalette;
using core::PermissionKind;

// A Settings window at (100, 100) 800 × 600 in window-list coordinates is at
// (100, 200) in screen-list coordinates; the panel goes 18 points inside its
// lower-right corner.
const Rect settingsBounds{100, 100, 800, 600};
const Point besideSettings{100 + 800 - 390 - 18, 200 + 18};

class DragAssistantTest : public PermissionModeTest {
  protected:
    // "--permission accessibility" with accessibility missing: the assistant
    // opens at once and the status arrives.
    void openAssistant() {
        grant(false, true);
        launch(PermissionKind::accessibility);
        loop.runPending();
    }
    Point panelOrigin() const { return {panel()->frame.x, panel()->frame.y}; }
};

TEST_F(DragAssistantTest, PanelContentValues) {
    openAssistant();
    const auto record = *panel();
    EXPECT_EQ(record.options.kind, platform::WindowKind::floatingPanel);
    EXPECT_EQ(record.options.contentSize, (Size{390, 92}));
    EXPECT_FALSE(record.options.opaque);
    EXPECT_FALSE(record.options.movable);
    EXPECT_TRUE(record.options.hasShadow);
    EXPECT_FALSE(record.options.hidesOnDeactivate);
    const auto& content = *record.content;
    EXPECT_EQ(content.decoration.background, palette::background);
    EXPECT_EQ(content.decoration.borderColor, palette::border);
    EXPECT_EQ(content.decoration.borderWidth, 1);
    EXPECT_EQ(content.decoration.cornerRadius, 14);
    const auto& bar = std::get<ui::AssistantBar>(content.root);
    EXPECT_EQ(bar.close.style, ui::ButtonStyle::symbolOnly);
    EXPECT_EQ(std::get<ui::Symbol>(bar.close.image->source).name, "xmark");
    EXPECT_EQ(std::get<ui::Symbol>(bar.close.image->source).accessibilityDescription, "Close");
    EXPECT_EQ(bar.close.image->tint, palette::secondaryText);
    EXPECT_EQ(bar.closeLeading, 10);
    EXPECT_EQ(bar.closeTop, 10);
    EXPECT_EQ(bar.closeSize, 18);
    EXPECT_EQ(bar.instruction.text,
              "Drag OrvikTenzel Computer Use into the list above to allow Accessibility.");
    EXPECT_EQ(bar.instruction.font, (ui::Font{12, ui::FontWeight::semibold}));
    EXPECT_EQ(bar.instruction.maxLines, 2);
    EXPECT_EQ(bar.instructionLeading, 36);
    EXPECT_EQ(bar.instructionTrailing, 16);
    EXPECT_EQ(bar.tileLeading, 16);
    EXPECT_EQ(bar.tileTrailing, 16);
    EXPECT_EQ(bar.tileSpacingBelowInstruction, 8);
    const auto& tile = bar.tile;
    EXPECT_EQ(tile.decoration.background, palette::card);
    EXPECT_EQ(tile.decoration.cornerRadius, 12);
    EXPECT_EQ(tile.decoration.borderWidth, 1);
    EXPECT_EQ(tile.height, 42);
    EXPECT_EQ(tile.icon.width, 34);
    EXPECT_EQ(tile.iconLeading, 16);
    EXPECT_EQ(tile.label.text, "OrvikTenzel Computer Use");
    EXPECT_EQ(tile.label.font, (ui::Font{15, ui::FontWeight::semibold}));
    EXPECT_EQ(tile.labelLeading, 14);
    EXPECT_EQ(tile.minLabelTrailing, 20);
}

TEST_F(DragAssistantTest, TheTileOffersTheBundleForCopyOnly) {
    desktop.setWindowEntries({settingsWindow(settingsBounds)});
    openAssistant();
    loop.advance(120ms);
    ASSERT_TRUE(panel()->visible);
    const auto item = desktop.dragFromTile(panelTitle);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->fileURL, "file:///Applications/OrvikTenzel%20Computer%20Use.app/");
    EXPECT_EQ(item->plainString, "/Applications/OrvikTenzel Computer Use.app");
    EXPECT_EQ(item->operations, std::vector<ui::DragOperation>{ui::DragOperation::copy});
    EXPECT_EQ(std::get<ui::FileIcon>(item->image.source).path, item->plainString);
    EXPECT_EQ(item->image.width, 64);
    EXPECT_EQ(item->image.height, 64);
}

TEST_F(DragAssistantTest, FirstShowBesideAnUncoveredSettingsWindow) {
    desktop.setWindowEntries({settingsWindow(settingsBounds)});
    openAssistant();
    loop.advance(119ms);
    EXPECT_FALSE(panel()->visible);
    loop.advance(1ms);
    EXPECT_TRUE(panel()->visible);
    EXPECT_EQ(panelOrigin(), besideSettings);
}

TEST_F(DragAssistantTest, WithoutSettingsWindowNothingShowsBeforeTheLastAttempt) {
    desktop.setFrontmost(settingsPid);
    openAssistant();
    loop.advance(2499ms);
    EXPECT_FALSE(panel()->visible);
    loop.advance(1ms);
    ASSERT_TRUE(panel()->visible);
    // Centred near the bottom of the permission window's screen's visible frame.
    EXPECT_EQ(panelOrigin(), (Point{720 - 195, 24}));
}

TEST_F(DragAssistantTest, FallbackPositionOnlyWhileSettingsIsFrontmost) {
    openAssistant(); // Finder is in front
    loop.advance(5s);
    EXPECT_FALSE(panel()->visible);
    EXPECT_FALSE(loop.isTerminated());
}

TEST_F(DragAssistantTest, FollowsMovesHidesShowsAndEndsOnceSettingsIsGone) {
    desktop.setWindowEntries({settingsWindow(settingsBounds)});
    openAssistant();
    loop.advance(350ms);
    ASSERT_TRUE(panel()->visible);
    const long checks = desktop.accessibilityChecks();

    // Moved: the next tick follows and asks for a refresh.
    desktop.setWindowEntries({settingsWindow({300, 150, 800, 600})});
    loop.advance(350ms);
    EXPECT_EQ(panelOrigin(), (Point{300 + 800 - 390 - 18, 900 - 150 - 600 + 18}));
    EXPECT_GT(desktop.accessibilityChecks(), checks);

    // Covered by two windows together: hidden.
    desktop.setWindowEntries({ownedWindow("Finder", {0, 0, 700, 1000}),
                              ownedWindow("Notes", {700, 0, 800, 1000}),
                              settingsWindow({300, 150, 800, 600})});
    loop.advance(350ms);
    EXPECT_FALSE(panel()->visible);

    // A strip shows again: back in front.
    desktop.setWindowEntries(
        {ownedWindow("Finder", {0, 0, 700, 1000}), settingsWindow({300, 150, 800, 600})});
    loop.advance(350ms);
    EXPECT_TRUE(panel()->visible);

    // One failed read of the window list is no information.
    desktop.setWindowListAvailable(false);
    loop.advance(350ms);
    EXPECT_FALSE(loop.isTerminated());
    desktop.setWindowListAvailable(true);

    // Settings closed after it was seen: the application ends.
    desktop.setWindowEntries({ownedWindow("Finder", {0, 0, 700, 1000})});
    loop.advance(350ms);
    EXPECT_TRUE(loop.isTerminated());
}

TEST_F(DragAssistantTest, ASettingsWindowOnTheSecondDisplayIsPlacedThroughThatDisplay) {
    // The second display is right of the main one, its top 100 points lower:
    // in screen-list coordinates its top edge is at 900 - 100 = 800.
    const Rect second{1440, -280, 1920, 1080};
    desktop.setScreens({{{0, 0, 1440, 900}, {0, 0, 1440, 875}, 2, 1}, {second, second, 1, 2}}, 0);
    desktop.setDisplayBounds(2, {1440, 100, 1920, 1080});
    desktop.setWindowEntries({settingsWindow({1600, 300, 800, 600})});
    openAssistant();
    loop.advance(120ms);
    ASSERT_TRUE(panel()->visible);
    // The window is at y = 800 - (300 - 100) - 600 = 0 on the second screen.
    EXPECT_EQ(panelOrigin(), (Point{1600 + 800 - 390 - 18, 0 + 18}));
}

TEST_F(DragAssistantTest, BeforeSettingsWasSeenItsAbsenceOnlyHides) {
    openAssistant();
    loop.advance(10s);
    EXPECT_FALSE(loop.isTerminated());
    EXPECT_FALSE(panel()->visible);
}

TEST_F(DragAssistantTest, ClosingCancelsEveryPendingTimer) {
    desktop.setWindowEntries({settingsWindow(settingsBounds)});
    grant(false, false);
    launch(std::nullopt);
    loop.runPending();
    ASSERT_TRUE(desktop.pressButton(windowTitle, "Allow"));
    EXPECT_EQ(loop.pendingWorkItems(), 9u); // eight first-show attempts and the follow tick
    loop.advance(120ms);
    ASSERT_TRUE(panel()->visible);
    ASSERT_TRUE(desktop.pressButton(panelTitle, "Close"));
    EXPECT_TRUE(panel()->closed);
    EXPECT_EQ(loop.pendingWorkItems(), 0u);
    loop.advance(10s);
    EXPECT_FALSE(panel()->visible);
    EXPECT_FALSE(loop.isTerminated()); // without a preselected permission the window stays
}

TEST_F(DragAssistantTest, ClosingThePreselectedAssistantEndsTheApplication) {
    desktop.setWindowEntries({settingsWindow(settingsBounds)});
    openAssistant();
    loop.advance(120ms);
    ASSERT_TRUE(desktop.pressButton(panelTitle, "Close"));
    EXPECT_TRUE(loop.isTerminated());
}

TEST_F(DragAssistantTest, AnotherAllowReplacesTheAssistant) {
    grant(false, false);
    launch(std::nullopt);
    loop.runPending();
    ASSERT_TRUE(desktop.pressButton(windowTitle, "Allow")); // accessibility
    desktop.setWindowEntries({settingsWindow(settingsBounds)});
    loop.advance(120ms);
    auto first = panel();
    ASSERT_TRUE(first->visible);
    // The window's second card is Screenshots; press it through its own target.
    auto content = this->content();
    std::get<ui::Card>(std::get<ui::Stack>(content->root).children[2]).button.target->run();
    EXPECT_TRUE(desktop.uiWindows()[first->id - 1].closed);
    EXPECT_EQ(std::get<ui::AssistantBar>(panel()->content->root).instruction.text,
              "Drag OrvikTenzel Computer Use into the list above to allow Screenshots.");
    EXPECT_EQ(loop.pendingWorkItems(), 9u);
}

} // namespace
} // namespace orvik::app::testing
