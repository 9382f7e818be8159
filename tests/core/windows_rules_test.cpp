/*
 * Checks the rules for choosing and comparing windows on hand-made candidates and rectangles,
 * without a window system. rankingScore gives each candidate a number, rankCandidates sorts by it,
 * and selectTargetWindow picks one window from a list by id, index, title hint or score. The
 * geometry tests cover rounding, overlap, matching within a tolerance and intersection, mostly
 * right at their limits.
 */
#include "core/windows/window_candidate.hpp"
#include "core/windows/window_geometry.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace orvik::core {
namespace {

// Fixes the other fields to an opaque, on-screen window, so candidates differ only in id, bounds,
// layer and title.
WindowCandidate window(std::uint32_t id, Rect bounds, std::int64_t layer = 0,
                       std::optional<std::string> title = std::nullopt) {
    return {id, layer, bounds, std::move(title), 1.0, true, 1};
}

TEST(WindowsRankingTest, ScoreAddsEachTermToTheTruncatedArea) {
    // The area 100.7 * 10 is truncated to 1007, and that is the whole score: layer 2, no title,
    // alpha 0.5 and being off screen add nothing.
    WindowCandidate plain{1, 2, {0, 0, 100.7, 10}, std::nullopt, 0.5, false, std::nullopt};
    EXPECT_EQ(rankingScore(plain), 1007);
    plain.layer = 0;
    EXPECT_EQ(rankingScore(plain), 1'000'001'007);
    plain.title = "";
    EXPECT_EQ(rankingScore(plain), 1'000'001'007); // an empty title counts as none
    plain.title = "T";
    plain.isOnScreen = true;
    plain.alpha = 0.99;
    // The step from 1,000,001,007 is 11,100,000, which the title, being on screen and the higher
    // alpha add together.
    EXPECT_EQ(rankingScore(plain), 1'011'101'007);
}

TEST(WindowsRankingTest, TitleOutweighsAreaAndLayerZeroOutranksEverything) {
    std::vector<WindowCandidate> windows = {
        window(1, {0, 0, 1000, 800}),                                           // untitled, larger
        window(2, {0, 0, 20000, 20000}, -1, "Huge"),                            // other layer
        window(3, {0, 0, 500, 400}, 0, "Titled"), window(4, {0, 0, 1000, 800}), // ties with 1
    };
    // Window 3 wins on its title although its area is 200,000 against 800,000. Windows 1 and 4
    // score the same and keep their input order, so the sort must be stable. Window 2 comes last
    // despite its title and an area of 400,000,000.
    rankCandidates(windows);
    std::vector<std::uint32_t> ids;
    for (const auto& w : windows)
        ids.push_back(w.windowId);
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{3, 1, 4, 2}));
}

TEST(WindowsRankingTest, AreasTooLargeToCountSaturateInsteadOfOverflowing) {
    const double huge = std::numeric_limits<double>::max();
    // huge * huge is infinity as a double, and converting that to an integer is undefined
    // behaviour. The score must clamp it first and still exceed that of an area of 10^12.
    EXPECT_GT(rankingScore(window(1, {0, 0, huge, huge})),
              rankingScore(window(2, {0, 0, 1e6, 1e6})));
}

TEST(WindowsTargetTest, SelectsByIdThenIndexThenTitleHintThenScore) {
    // The palette on layer 5 sits in the middle on purpose: indexes 0, 1 and 2 mean windows 11, 10
    // and 13.
    const std::vector<WindowCandidate> ranked = {
        window(11, {0, 0, 400, 300}, 0, "Notes"),
        window(10, {0, 0, 1000, 800}),
        window(12, {0, 0, 300, 200}, 5, "Palette"),
        window(13, {0, 0, 200, 100}),
    };
    const std::optional<std::string> none;
    auto id = [](const std::optional<WindowCandidate>& c) {
        return c ? std::optional(c->windowId) : std::nullopt;
    };
    EXPECT_EQ(id(selectTargetWindow(ranked, none, 12, 0)), 12u); // the id wins over the index
    // An unknown id gives nothing instead of falling back to the best score.
    EXPECT_EQ(id(selectTargetWindow(ranked, none, 99, std::nullopt)), std::nullopt);
    // Indexes count only layer-0 windows: the palette does not shift them.
    EXPECT_EQ(id(selectTargetWindow(ranked, "Palette", std::nullopt, 1)), 10u);
    EXPECT_EQ(id(selectTargetWindow(ranked, "Palette", std::nullopt, 2)), 13u);
    // An index below zero or past the three layer-0 windows likewise gives nothing, not the
    // nearest window.
    EXPECT_EQ(id(selectTargetWindow(ranked, none, std::nullopt, -1)), std::nullopt);
    EXPECT_EQ(id(selectTargetWindow(ranked, none, std::nullopt, 3)), std::nullopt);
    // Without id or index: an exact title match first, from any layer.
    EXPECT_EQ(id(selectTargetWindow(ranked, "Notes", std::nullopt, std::nullopt)), 11u);
    EXPECT_EQ(id(selectTargetWindow(ranked, "Palette", std::nullopt, std::nullopt)), 12u);
    // No exact match (case counts): the highest score, the titled window.
    EXPECT_EQ(id(selectTargetWindow(ranked, "palette", std::nullopt, std::nullopt)), 11u);
    EXPECT_EQ(id(selectTargetWindow(ranked, none, std::nullopt, std::nullopt)), 11u);
    EXPECT_EQ(id(selectTargetWindow({}, none, std::nullopt, std::nullopt)), std::nullopt);
}

TEST(WindowsGeometryTest, RoundsHalvesAwayFromZeroAndSaturates) {
    // Values beyond int64_t clamp to its ends and NaN becomes 0, because a plain conversion of
    // either is undefined behaviour.
    const struct {
        double value;
        std::int64_t rounded;
    } cases[] = {
        {-0.5, -1},          {100.5, 101},
        {0.49, 0},           {-2.5, -3},
        {2.4999, 2},         {1e300, INT64_MAX},
        {-1e300, INT64_MIN}, {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(roundedHalfAwayFromZero(c.value), c.rounded);
    }
}

TEST(WindowsGeometryTest, OverlapMustCoverThreeQuartersOfTheSmallerArea) {
    const Rect bounds{0, 0, 100, 100};
    // A shift of 25 leaves 75 * 100 = 7500 of 10000 shared: exactly three quarters still counts.
    EXPECT_TRUE(framesOverlapEnough({25, 0, 100, 100}, bounds));  // 75%
    EXPECT_FALSE(framesOverlapEnough({26, 0, 100, 100}, bounds)); // 74%
    EXPECT_TRUE(framesOverlapEnough({10, 10, 50, 50}, bounds));   // inside a larger one
    // The share is taken of the smaller rectangle, so full containment matches whichever argument
    // is the larger.
    EXPECT_TRUE(framesOverlapEnough({-500, -500, 1000, 1000}, bounds));
    EXPECT_FALSE(framesOverlapEnough({100, 0, 100, 100}, bounds)); // only touching
    EXPECT_FALSE(framesOverlapEnough({10, 10, 0, 0}, bounds));     // no area matches nothing
    EXPECT_FALSE(framesOverlapEnough({10, 10, -50, 50}, bounds));
}

TEST(WindowsGeometryTest, FramesMatchWithinTwoPointsOnEachMeasure) {
    const Rect frame{100, 100, 500, 400};
    // All four measures are off by exactly 2, the largest difference accepted; 2.5 or 3 on a
    // single one fails.
    EXPECT_TRUE(windowFramesMatch(frame, {102, 98, 502, 398}));
    EXPECT_FALSE(windowFramesMatch(frame, {102.5, 100, 500, 400}));
    EXPECT_FALSE(windowFramesMatch(frame, {100, 100, 500, 397}));
    // Minimum x and y of a rectangle with negative sides.
    EXPECT_TRUE(windowFramesMatch(frame, {600, 500, -500, -400}));
}

TEST(WindowsGeometryTest, IntersectionNeedsSharedArea) {
    const Rect screen{0, 0, 1440, 900};
    // A shared square of 1 by 1 in the corner is enough, while a common edge or corner point is
    // not.
    EXPECT_TRUE(rectsIntersect(screen, {1439, 899, 10, 10}));
    EXPECT_FALSE(rectsIntersect(screen, {1440, 0, 10, 10}));
    EXPECT_FALSE(rectsIntersect(screen, {-10, -10, 10, 10}));
}

} // namespace
} // namespace orvik::core
