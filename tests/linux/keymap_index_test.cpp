#include "linux/input/keymap_index.hpp"

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon.h>

#include <memory>

namespace orvik::linux_desktop {
namespace {

using KeymapPtr = std::unique_ptr<xkb_keymap, void (*)(xkb_keymap*)>;

// The keymap an X server builds for a layout (evdev rules, pc105 keyboard).
KeymapPtr keymapFor(const char* layout) {
    std::unique_ptr<xkb_context, void (*)(xkb_context*)> context(
        xkb_context_new(XKB_CONTEXT_NO_FLAGS), xkb_context_unref);
    const xkb_rule_names names{"evdev", "pc105", layout, "", ""};
    return {xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS),
            xkb_keymap_unref};
}

struct PlaceCase {
    const char* layout;
    xkb_keysym_t keysym;
    std::optional<KeyPlace> place;
};

class KeymapIndexPlaces : public ::testing::TestWithParam<PlaceCase> {};

// Keycodes as the X server numbers them (xkbcomp -xkb of the same layout).
TEST_P(KeymapIndexPlaces, FindsTheKeyAndLevelModifiers) {
    const auto keymap = keymapFor(GetParam().layout);
    ASSERT_NE(keymap, nullptr);
    EXPECT_EQ(KeymapIndex(keymap.get(), {}).find(GetParam().keysym), GetParam().place);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, KeymapIndexPlaces,
    ::testing::Values(PlaceCase{"us", XKB_KEY_a, KeyPlace{38, false, false}},
                      PlaceCase{"us", XKB_KEY_A, KeyPlace{38, true, false}},
                      PlaceCase{"us", XKB_KEY_exclam, KeyPlace{10, true, false}},
                      // On the key left of Z (no modifier) and shifted on the comma key: the
                      // place without a modifier wins.
                      PlaceCase{"us", XKB_KEY_less, KeyPlace{94, false, false}},
                      PlaceCase{"us", XKB_KEY_Return, KeyPlace{36, false, false}},
                      PlaceCase{"us", XKB_KEY_udiaeresis, std::nullopt},
                      PlaceCase{"de", XKB_KEY_udiaeresis, KeyPlace{34, false, false}},
                      PlaceCase{"de", XKB_KEY_at, KeyPlace{24, false, true}},
                      PlaceCase{"de", XKB_KEY_EuroSign, KeyPlace{26, false, true}}));

// With two layouts, the active one decides; keys defined once serve both.
TEST(KeymapIndexTest, IndexesTheActiveLayout) {
    const auto keymap = keymapFor("us,de");
    ASSERT_NE(keymap, nullptr);
    const KeymapIndex us(keymap.get(), {}, 0);
    const KeymapIndex de(keymap.get(), {}, 1);
    EXPECT_EQ(us.find(XKB_KEY_y), (KeyPlace{29, false, false}));
    EXPECT_EQ(de.find(XKB_KEY_y), (KeyPlace{52, false, false}));
    EXPECT_EQ(us.find(XKB_KEY_udiaeresis), std::nullopt);
    EXPECT_EQ(de.find(XKB_KEY_udiaeresis), (KeyPlace{34, false, false}));
    EXPECT_EQ(de.find(XKB_KEY_Return), (KeyPlace{36, false, false}));
}

TEST(KeymapIndexTest, SpareKeycodesHaveNoSymbolsAndBorrowedOnesCountAsSpare) {
    const auto keymap = keymapFor("us");
    ASSERT_NE(keymap, nullptr);
    const KeymapIndex index(keymap.get(), {});
    ASSERT_FALSE(index.spareKeycodes().empty());
    for (const auto keycode : index.spareKeycodes()) {
        EXPECT_EQ(xkb_keymap_num_layouts_for_key(keymap.get(), keycode), 0u) << keycode;
    }
    EXPECT_EQ(index.levelThreeKeycode(), 92u);

    // A keycode lent to a character: its symbol is not the keymap's own.
    const KeymapIndex lent(keymap.get(), {38});
    EXPECT_EQ(lent.find(XKB_KEY_a), std::nullopt);
    EXPECT_EQ(lent.spareKeycodes().size(), index.spareKeycodes().size() + 1);
}

} // namespace
} // namespace orvik::linux_desktop
