#include "core/permissions/settings_window_search.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace orvik::core::drag_assistant {
namespace {

WindowListEntry window(Rect bounds, std::optional<std::string> owner = "Finder") {
    return {bounds, 0, 1, std::move(owner)};
}

WindowListEntry settings(Rect bounds) {
    return window(bounds, "System Settings");
}

TEST(SettingsWindowSearch, FindsTheFirstLargeSettingsWindowAndItsCovers) {
    const Rect large{100, 100, 700, 500};
    struct Case {
        const char* name;
        std::vector<WindowListEntry> list;
        std::optional<SettingsWindowSighting> expected;
    };
    auto alpha0 = window({0, 0, 2000, 2000});
    alpha0.alpha = 0;
    auto settingsAlpha0 = settings(large);
    settingsAlpha0.alpha = 0;
    auto noAlpha = window({0, 0, 2000, 2000});
    noAlpha.alpha.reset();
    auto otherLayer = window({0, 0, 2000, 2000});
    otherLayer.layer = 25;
    auto noLayer = window({0, 0, 2000, 2000});
    noLayer.layer.reset();
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();

    const Case cases[] = {
        {"empty list", {}, std::nullopt},
        {"alone", {settings(large)}, SettingsWindowSighting{large, true}},
        {"old name", {window(large, "System Preferences")}, SettingsWindowSighting{large, true}},
        {"520 wide is too small", {settings({0, 0, 520, 500})}, std::nullopt},
        {"360 tall is too small", {settings({0, 0, 700, 360})}, std::nullopt},
        {"small Settings window covers the large one",
         {settings({0, 0, 500, 2000}), settings({0, 0, 1000, 1000}) /*covered only partly*/,
          settings(large)},
         SettingsWindowSighting{{0, 0, 1000, 1000}, true}},
        {"a small Settings window in front fully covers",
         {settings({0, 0, 500, 2000}), window({500, 0, 1000, 2000}), settings(large)},
         SettingsWindowSighting{large, false}},
        {"behind one larger window",
         {window({0, 0, 2000, 2000}), settings(large)},
         SettingsWindowSighting{large, false}},
        {"behind a window without owner",
         {window({0, 0, 2000, 2000}, std::nullopt), settings(large)},
         SettingsWindowSighting{large, false}},
        {"alpha 0 does not cover", {alpha0, settings(large)}, SettingsWindowSighting{large, true}},
        {"alpha 0 is not the Settings window", {settingsAlpha0}, std::nullopt},
        {"absent alpha covers", {noAlpha, settings(large)}, SettingsWindowSighting{large, false}},
        {"another layer does not cover",
         {otherLayer, settings(large)},
         SettingsWindowSighting{large, true}},
        {"no layer does not cover",
         {noLayer, settings(large)},
         SettingsWindowSighting{large, true}},
        {"no bounds is skipped",
         {WindowListEntry{std::nullopt, 0, 1, "System Settings"}},
         std::nullopt},
        {"infinite bounds do not cover",
         {window({0, 0, inf, inf}), settings(large)},
         SettingsWindowSighting{large, true}},
        {"NaN bounds are not the Settings window", {settings({nan, 0, 700, 500})}, std::nullopt},
        {"a window behind it does not cover",
         {settings(large), window({0, 0, 2000, 2000})},
         SettingsWindowSighting{large, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findSettingsWindow(c.list), c.expected) << c.name;
}

} // namespace
} // namespace orvik::core::drag_assistant
