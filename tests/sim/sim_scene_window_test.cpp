/*
 * Checks how a window entry becomes a WindowInfo, from a raw dictionary through rawWindow and from
 * JSON through the scene loader. Most tests start from one complete entry and its expected result,
 * make the same single change on both sides and compare the whole structs, so damage to a
 * neighbouring field also fails. The behaviour they fix is that an unusable value leaves its own
 * field absent and the others intact, while bounds are read whole or not at all.
 */
#include "sim/desktop.hpp"
#include "sim/scene_loader.hpp"
#include "sim/scene_window.hpp"
#include "sim/window_entry_keys.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace orvik::sim {
namespace {

using platform::Dictionary;
using platform::Value;
using platform::WindowInfo;

// JSON has no notation for infinity or NaN, so such values are tested through dictionaries built
// in code.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The sides are Values and not doubles so that a case can pass a wrong type, as bounds(0, 0,
// "100", 100) does.
Dictionary bounds(Value x, Value y, Value width, Value height) {
    return {{bounds_key::x, std::move(x)},
            {bounds_key::y, std::move(y)},
            {bounds_key::width, std::move(width)},
            {bounds_key::height, std::move(height)}};
}

// A raw entry with every key, all of the type the window server gives them.
Dictionary wellFormed() {
    // Returns a new dictionary on each call, so a test may erase or overwrite keys without
    // affecting another.
    return {{window_key::ownerPid, std::int64_t{500}},
            {window_key::number, std::int64_t{9}},
            {window_key::layer, std::int64_t{0}},
            {window_key::bounds, bounds(10.0, 20.0, 300.0, 200.0)},
            {window_key::alpha, 0.5},
            {window_key::sharingState, std::int64_t{1}},
            {window_key::isOnscreen, true},
            {window_key::name, "Draft"},
            {window_key::ownerName, "Notes"}};
}

// What wellFormed() must read as, field for field; change the two together. All nine fields are
// set, so that clearing one makes a visible difference.
const WindowInfo wellFormedInfo{.ownerPid = 500,
                                .number = 9,
                                .layer = 0,
                                .bounds = Rect{10, 20, 300, 200},
                                .alpha = 0.5,
                                .sharingState = 1,
                                .isOnScreen = true,
                                .name = "Draft",
                                .ownerName = "Notes"};

TEST(SceneWindowTest, AWellFormedRawEntryReadsWhole) {
    EXPECT_EQ(rawWindow(wellFormed()), wellFormedInfo);
}

TEST(SceneWindowTest, AMissingKeyLeavesOnlyItsFieldAbsent) {
    // Pairs each key with the edit that its absence makes to the expected result. A new key in
    // wellFormed() needs a row here to be covered.
    for (const auto& [key, clear] :
         std::vector<std::pair<const char*, std::function<void(WindowInfo&)>>>{
             {window_key::ownerPid, [](WindowInfo& w) { w.ownerPid.reset(); }},
             {window_key::number, [](WindowInfo& w) { w.number.reset(); }},
             {window_key::layer, [](WindowInfo& w) { w.layer.reset(); }},
             {window_key::bounds, [](WindowInfo& w) { w.bounds.reset(); }},
             {window_key::alpha, [](WindowInfo& w) { w.alpha.reset(); }},
             {window_key::sharingState, [](WindowInfo& w) { w.sharingState.reset(); }},
             {window_key::isOnscreen, [](WindowInfo& w) { w.isOnScreen.reset(); }},
             {window_key::name, [](WindowInfo& w) { w.name.reset(); }},
             {window_key::ownerName, [](WindowInfo& w) { w.ownerName.reset(); }}}) {
        SCOPED_TRACE(key);
        auto entry = wellFormed();
        entry.erase(key);
        // Works on a copy, since wellFormedInfo is shared by the tests in this file.
        auto expected = wellFormedInfo;
        clear(expected);
        EXPECT_EQ(rawWindow(entry), expected);
    }
}

// One key of the well-formed entry given another value, and what its field reads.
struct OddValue {
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // letters and digits.
    const char* name;
    const char* key;
    Value value;
    // Edits a copy of wellFormedInfo into the expected result. An empty body means the odd value
    // reads the same as the original one, as 500.0 does for the owner 500.
    std::function<void(WindowInfo&)> expect;
};

class SceneWindowOddValue : public ::testing::TestWithParam<OddValue> {};

TEST_P(SceneWindowOddValue, ReadsAsTheWindowServerEntryWouldBeRead) {
    auto entry = wellFormed();
    // Replaces the value already stored under the key. For bounds this swaps the whole inner
    // dictionary, so a case has to supply all the sides it wants present.
    entry[GetParam().key] = GetParam().value;
    auto expected = wellFormedInfo;
    GetParam().expect(expected);
    EXPECT_EQ(rawWindow(entry), expected);
}

// Integer fields take a float if it is whole: 500.0 is read, 500.5 is not. Ranges are tried at
// their edges: 1 << 31 is 2147483648, one more than a 32-bit process id can hold, and the highest
// window number, 4294967295, is kept while 4294967296 is dropped. The layer is wider, so 1 << 40
// survives. Alpha differs from the rest: NaN and negative infinity read as 0, positive infinity as
// 1, but a finite 2.0 stays 2.0, so it is not clamped in general.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneWindowOddValue,
    ::testing::Values(
        OddValue{"OwnerAsText", window_key::ownerPid, "500",
                 [](WindowInfo& w) { w.ownerPid.reset(); }},
        OddValue{"OwnerWithAFraction", window_key::ownerPid, 500.5,
                 [](WindowInfo& w) { w.ownerPid.reset(); }},
        OddValue{"OwnerAsIntegralFloat", window_key::ownerPid, 500.0, [](WindowInfo&) {}},
        OddValue{"OwnerBeyondAProcessId", window_key::ownerPid, std::int64_t{1} << 31,
                 [](WindowInfo& w) { w.ownerPid.reset(); }},
        OddValue{"NegativeNumber", window_key::number, std::int64_t{-1},
                 [](WindowInfo& w) { w.number.reset(); }},
        OddValue{"HighestNumber", window_key::number, std::int64_t{0xffffffff},
                 [](WindowInfo& w) { w.number = 0xffffffffu; }},
        OddValue{"NumberPastTheHighest", window_key::number, 4294967296.0,
                 [](WindowInfo& w) { w.number.reset(); }},
        OddValue{"LayerWithAFraction", window_key::layer, 0.5,
                 [](WindowInfo& w) { w.layer.reset(); }},
        OddValue{"LayerNaN", window_key::layer, nan, [](WindowInfo& w) { w.layer.reset(); }},
        OddValue{"HighLayer", window_key::layer, std::int64_t{1} << 40,
                 [](WindowInfo& w) { w.layer = std::int64_t{1} << 40; }},
        OddValue{"BoundsWithoutHeight", window_key::bounds,
                 Dictionary{{bounds_key::x, 0}, {bounds_key::y, 0}, {bounds_key::width, 100}},
                 [](WindowInfo& w) { w.bounds.reset(); }},
        OddValue{"BoundsAsARectangle", window_key::bounds, Rect{0, 0, 100, 100},
                 [](WindowInfo& w) { w.bounds.reset(); }},
        OddValue{"BoundsWithTextSide", window_key::bounds, bounds(0, 0, "100", 100),
                 [](WindowInfo& w) { w.bounds.reset(); }},
        OddValue{"InfiniteWidth", window_key::bounds, bounds(0.0, 0.0, inf, 100.0),
                 [](WindowInfo& w) { w.bounds.reset(); }},
        OddValue{"NaNOrigin", window_key::bounds, bounds(nan, 0.0, 100.0, 100.0),
                 [](WindowInfo& w) { w.bounds.reset(); }},
        OddValue{"NegativeWidth", window_key::bounds, bounds(0.0, 0.0, -1.0, 100.0),
                 [](WindowInfo& w) { w.bounds.reset(); }},
        OddValue{"NegativeHeight", window_key::bounds, bounds(0.0, 0.0, 100.0, -1.0),
                 [](WindowInfo& w) { w.bounds.reset(); }},
        OddValue{"EmptyAndNegativeOrigin", window_key::bounds, bounds(-5, -5, 0, 0),
                 [](WindowInfo& w) {
                     // A zero size and a negative origin are both valid. Of the finite numbers, it
                     // is a negative width or height that voids the bounds.
                     w.bounds = Rect{-5, -5, 0, 0};
                 }},
        OddValue{"AlphaAsText", window_key::alpha, "0.001", [](WindowInfo& w) { w.alpha.reset(); }},
        OddValue{"AlphaNaN", window_key::alpha, nan, [](WindowInfo& w) { w.alpha = 0.0; }},
        OddValue{"AlphaNegativeInfinity", window_key::alpha, -inf,
                 [](WindowInfo& w) { w.alpha = 0.0; }},
        OddValue{"AlphaInfinity", window_key::alpha, inf, [](WindowInfo& w) { w.alpha = 1.0; }},
        OddValue{"AlphaAboveOne", window_key::alpha, 2.0, [](WindowInfo& w) { w.alpha = 2.0; }},
        OddValue{"AlphaAsInteger", window_key::alpha, std::int64_t{1},
                 [](WindowInfo& w) { w.alpha = 1.0; }},
        OddValue{"NotSharedAsFloat", window_key::sharingState, 0.0,
                 [](WindowInfo& w) { w.sharingState = 0; }},
        OddValue{"SharingStateAsText", window_key::sharingState, "0",
                 [](WindowInfo& w) { w.sharingState.reset(); }},
        OddValue{"OnScreenAsNumber", window_key::isOnscreen, 0,
                 [](WindowInfo& w) { w.isOnScreen.reset(); }},
        OddValue{"NotOnScreen", window_key::isOnscreen, false,
                 [](WindowInfo& w) { w.isOnScreen = false; }},
        OddValue{"NameAsNumber", window_key::name, 42, [](WindowInfo& w) { w.name.reset(); }},
        OddValue{"OwnerNameAsBoolean", window_key::ownerName, true,
                 [](WindowInfo& w) { w.ownerName.reset(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneWindowTest, AWellFormedEntryReadsItsFieldsButNoBoundsWithANegativeSide) {
    // The first window leaves out the optional keys to show their defaults; the second sets them
    // all to something else.
    SimDesktop desktop;
    loadScene(desktop, nlohmann::json::parse(R"({"windows": [
        {"id": 4, "pid": 7, "bounds": [1, 2, 30, 40]},
        {"id": 5, "pid": 7, "bounds": [0, 0, -30, 40], "layer": 3, "alpha": 0.25,
         "sharingState": 0, "onscreen": false, "title": "T", "ownerName": "O"}]})"));
    // Window 5 has a width of -30. The scene still loads and the entry keeps its other fields,
    // with bounds absent from the expected value. It also stays in the list although "onscreen" is
    // false, because that flag is reported and not used as a filter. Window 4 gives no title or
    // owner name, so both are absent rather than empty.
    EXPECT_EQ(desktop.platform().windowServer.onScreenWindowList(),
              (std::vector<WindowInfo>{{.ownerPid = 7,
                                        .number = 4,
                                        .layer = 0,
                                        .bounds = Rect{1, 2, 30, 40},
                                        .alpha = 1.0,
                                        .sharingState = 1,
                                        .isOnScreen = true},
                                       {.ownerPid = 7,
                                        .number = 5,
                                        .layer = 3,
                                        .alpha = 0.25,
                                        .sharingState = 0,
                                        .isOnScreen = false,
                                        .name = "T",
                                        .ownerName = "O"}}));
}

} // namespace
} // namespace orvik::sim
