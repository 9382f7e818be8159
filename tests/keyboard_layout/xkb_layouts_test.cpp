// The xkbcommon layer on real layouts from xkb-data, named explicitly so that the
// results do not depend on this machine's keyboard configuration.

#include "keyboard_layout/key_characters_printer.hpp"
#include "snapshot/read_stable_snapshot.hpp"
#include "snapshot/run_snapshot.hpp"
#include "snapshot/translated_character.hpp"
#include "xkb/keymap_input_sources.hpp"
#include "xkb/xkb_key_layout.hpp"

#include <gtest/gtest.h>
#include <ostream>
#include <sstream>

namespace orvik::keyboard {
namespace {

KeymapInputSources layoutNamed(const char* layout, const char* variant = "") {
    const xkb_rule_names names{
        .rules = "evdev", .model = "pc105", .layout = layout, .variant = variant, .options = ""};
    return KeymapInputSources::fromNames(names);
}

KeyboardLayoutSnapshot snapshotOf(KeymapInputSources sources) {
    const auto snapshot = readStableSnapshot(sources);
    EXPECT_TRUE(snapshot.has_value());
    return snapshot.value_or(KeyboardLayoutSnapshot{});
}

// The whole US table: checks that every virtual key code reaches its physical key.
TEST(XkbLayouts, UsLayoutGivesTheUsCharactersOnEveryKey) {
    const std::map<std::string, KeyCharacters> expected{
        {"KeyA", {"a", "A"}},
        {"KeyS", {"s", "S"}},
        {"KeyD", {"d", "D"}},
        {"KeyF", {"f", "F"}},
        {"KeyH", {"h", "H"}},
        {"KeyG", {"g", "G"}},
        {"KeyZ", {"z", "Z"}},
        {"KeyX", {"x", "X"}},
        {"KeyC", {"c", "C"}},
        {"KeyV", {"v", "V"}},
        {"KeyB", {"b", "B"}},
        {"KeyQ", {"q", "Q"}},
        {"KeyW", {"w", "W"}},
        {"KeyE", {"e", "E"}},
        {"KeyR", {"r", "R"}},
        {"KeyY", {"y", "Y"}},
        {"KeyT", {"t", "T"}},
        {"Digit1", {"1", "!"}},
        {"Digit2", {"2", "@"}},
        {"Digit3", {"3", "#"}},
        {"Digit4", {"4", "$"}},
        {"Digit6", {"6", "^"}},
        {"Digit5", {"5", "%"}},
        {"Equal", {"=", "+"}},
        {"Digit9", {"9", "("}},
        {"Digit7", {"7", "&"}},
        {"Minus", {"-", "_"}},
        {"Digit8", {"8", "*"}},
        {"Digit0", {"0", ")"}},
        {"BracketRight", {"]", "}"}},
        {"KeyO", {"o", "O"}},
        {"KeyU", {"u", "U"}},
        {"BracketLeft", {"[", "{"}},
        {"KeyI", {"i", "I"}},
        {"KeyP", {"p", "P"}},
        {"KeyL", {"l", "L"}},
        {"KeyJ", {"j", "J"}},
        {"Quote", {"'", "\""}},
        {"KeyK", {"k", "K"}},
        {"Semicolon", {";", ":"}},
        {"Backslash", {"\\", "|"}},
        {"Comma", {",", "<"}},
        {"Slash", {"/", "?"}},
        {"KeyN", {"n", "N"}},
        {"KeyM", {"m", "M"}},
        {"Period", {".", ">"}},
        {"Space", {" ", " "}},
        {"Backquote", {"`", "~"}},
        {"IntlBackslash", {"<", ">"}}, // the pc105 key left of Z
        {"IntlYen", {}},
        {"IntlRo", {}}, // not on a US layout
    };

    const auto snapshot = snapshotOf(layoutNamed("us"));

    EXPECT_EQ(snapshot.inputSourceId, "xkb:English (US)");
    EXPECT_EQ(snapshot.layoutSourceId, "xkb:English (US)");
    EXPECT_EQ(snapshot.keyCharacters, expected);
}

struct KeyCase {
    const char* name;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
    const char* layout;
    const char* variant;
    const char* key;
    KeyCharacters expected;
};

class XkbLayoutKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(XkbLayoutKeys, GiveTheLayoutsCharacters) {
    const KeyCase& c = GetParam();
    const auto snapshot = snapshotOf(layoutNamed(c.layout, c.variant));
    ASSERT_TRUE(snapshot.keyCharacters.contains(c.key));
    EXPECT_EQ(snapshot.keyCharacters.at(c.key), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XkbLayoutKeys,
    ::testing::Values(
        // German: Z and Y trade places; umlauts; dead circumflex and dead acute/grave
        // give their spacing characters.
        KeyCase{"GermanZ", "de", "", "KeyZ", {"y", "Y"}},
        KeyCase{"GermanY", "de", "", "KeyY", {"z", "Z"}},
        KeyCase{"GermanUmlaut", "de", "", "Semicolon", {"\u00F6", "\u00D6"}},
        KeyCase{"GermanSharpS", "de", "", "Minus", {"\u00DF", "?"}},
        KeyCase{"GermanDeadCircumflex", "de", "", "Backquote", {"^", "\u00B0"}},
        KeyCase{"GermanDeadAcuteAndGrave", "de", "", "Equal", {"\u00B4", "`"}},
        // The key read right after the dead acute is untouched by it: no state carries over.
        KeyCase{"GermanKeyAfterDeadKey", "de", "", "Digit9", {"9", ")"}},
        KeyCase{
            "UsInternationalDeadAcuteAndDiaeresis", "us", "intl", "Quote", {"\u00B4", "\u00A8"}},
        KeyCase{"FrenchDeadCircumflexAndDiaeresis", "fr", "", "BracketLeft", {"^", "\u00A8"}},
        KeyCase{"Russian", "ru", "", "KeyA", {"\u0444", "\u0424"}},
        KeyCase{"JapaneseYenKey", "jp", "OADG109A", "IntlYen", {"\u00A5", "|"}},
        KeyCase{"JapaneseRoKey", "jp", "", "IntlRo", {"\\", "_"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XkbLayouts, IdentifiersNameLayoutAndVariant) {
    EXPECT_EQ(snapshotOf(layoutNamed("de", "nodeadkeys")).layoutSourceId,
              "xkb:German (no dead keys)");
    // With several layouts, the first is the one in use.
    EXPECT_EQ(snapshotOf(layoutNamed("ru,us")).inputSourceId, "xkb:Russian");
}

TEST(XkbLayouts, NonAsciiCharactersAreWrittenAsUtf8) {
    auto sources = layoutNamed("ru");
    std::ostringstream out;
    std::ostringstream err;

    ASSERT_EQ(runSnapshot(sources, out, err), 0);

    // KeyA types "ф" (U+0444): its two UTF-8 bytes appear as they are, in quotes.
    EXPECT_NE(out.str().find("\"\xD1\x84\""), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("\\u"), std::string::npos) << "no \\u escapes: " << out.str();
}

TEST(XkbLayouts, UnknownLayoutLeavesNoSource) {
    auto sources = layoutNamed("no-such-layout");

    EXPECT_EQ(sources.currentKeyboardInputSource(), nullptr);
    EXPECT_EQ(sources.currentKeyboardLayoutInputSource(), nullptr);
}

struct RefusalCase {
    const char* name;
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
    VirtualKeyCode keyCode;
    ModifierKeyState modifiers;
    TranslationOptions options;
    TranslationStatus expected;
};

class XkbTranslationRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(XkbTranslationRefusals, ReportAFailure) {
    auto sources = layoutNamed("us");
    const auto layout = sources.currentKeyboardLayoutInputSource()->unicodeKeyLayoutData();
    std::array<char16_t, 8> buffer{};

    const auto translation =
        layout->translate(GetParam().keyCode, GetParam().modifiers, 0, GetParam().options, buffer);

    EXPECT_EQ(translation.status, GetParam().expected);
}

constexpr VirtualKeyCode keyA = 0;
constexpr VirtualKeyCode returnKey = 36;
constexpr ModifierKeyState optionKey = 8;

INSTANTIATE_TEST_SUITE_P(Cases, XkbTranslationRefusals,
                         ::testing::Values(RefusalCase{"KeyOutsideTheTable",
                                                       returnKey,
                                                       modifier_keys::none,
                                                       {.noDeadKeys = true},
                                                       TranslationStatus::unknownKeyCode},
                                           RefusalCase{"ModifierOtherThanShift",
                                                       keyA,
                                                       optionKey,
                                                       {.noDeadKeys = true},
                                                       TranslationStatus::unsupportedModifiers},
                                           RefusalCase{"DeadKeyComposition",
                                                       keyA,
                                                       modifier_keys::none,
                                                       {.noDeadKeys = false},
                                                       TranslationStatus::unsupportedOptions}),
                         [](const auto& info) { return std::string(info.param.name); });

XkbKeymapPtr keymapFromText(const char* text) {
    const XkbContextPtr context = makeQuietContext();
    return adoptKeymap(xkb_keymap_new_from_string(context.get(), text, XKB_KEYMAP_FORMAT_TEXT_V1,
                                                  XKB_KEYMAP_COMPILE_NO_FLAGS));
}

// A keymap written here, with several keysyms on one level and no layout name.
constexpr const char* multiKeysymKeymap = R"(
xkb_keymap {
    xkb_keycodes { include "evdev" };
    xkb_types { include "complete" };
    xkb_compat { include "complete" };
    xkb_symbols {
        key <AC01> { [ { a, b, c, d, e, f, g, h }, { a, b, c, d, e, f, g, h, i } ] };
    };
};
)";

TEST(XkbLayouts, TextLongerThanEightCodeUnitsIsAbsent) {
    KeymapInputSources sources(keymapFromText(multiKeysymKeymap));
    const auto layout = sources.currentKeyboardLayoutInputSource()->unicodeKeyLayoutData();

    EXPECT_EQ(translatedCharacter(*layout, 0, keyA, modifier_keys::none), "abcdefgh");
    EXPECT_EQ(translatedCharacter(*layout, 0, keyA, modifier_keys::shift), std::nullopt);
}

TEST(XkbLayouts, LayoutWithoutNameHasNoIdentifier) {
    KeymapInputSources sources(keymapFromText(multiKeysymKeymap));

    ASSERT_NE(sources.currentKeyboardInputSource(), nullptr);
    EXPECT_EQ(sources.currentKeyboardInputSource()->identifier(), std::nullopt);
}

} // namespace
} // namespace orvik::keyboard
