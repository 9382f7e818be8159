#include "common/input_codes.hpp"
#include "core/input/key_map.hpp"
#include "params_test_support.hpp"

#include <gtest/gtest.h>

namespace orvik::core {
namespace {

using testing::expectInvalidArgument;
constexpr std::uint64_t commandFlag = event_flag::command;
constexpr std::uint64_t shiftFlag = event_flag::shift;

TEST(KeyMap, TableHasTheLayoutCodesAndNamedKeys) {
    const auto& codes = KeyMap::codes();
    EXPECT_EQ(codes.size(), 67u);
    EXPECT_EQ(&codes, &KeyMap::codes()); // built once
    const struct {
        const char* name;
        std::uint16_t code;
    } samples[] = {{"a", 0},
                   {"b", 11},
                   {"t", 17},
                   {"5", 23},
                   {"0", 29},
                   {"\\", 42},
                   {"`", 50},
                   {"return", 36},
                   {"enter", 36},
                   {"delete", 51},
                   {"esc", 53},
                   {"page_up", 116},
                   {"forwarddelete", 117},
                   {"up", 126}};
    for (const auto& s : samples) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(codes.contains(s.name));
        EXPECT_EQ(codes.at(s.name), s.code);
    }
    for (const char* absent : {"f5", "cmd", "shift", "kp_1", "A"}) {
        EXPECT_FALSE(codes.contains(absent)) << absent;
    }
}

TEST(KeyMap, ChordStrokesPressModifiersInOrderAndReleaseThemInReverse) {
    const KeyChord chord = KeyMap::parseChord("cmd+shift+t");
    EXPECT_EQ(KeyMap::strokes(chord), (std::vector<KeyStroke>{
                                          {virtual_key::command, true, commandFlag},
                                          {virtual_key::shift, true, commandFlag | shiftFlag},
                                          {virtual_key::t, true, commandFlag | shiftFlag},
                                          {virtual_key::t, false, commandFlag | shiftFlag},
                                          {virtual_key::shift, false, commandFlag},
                                          {virtual_key::command, false, 0},
                                      }));
    // A plain key carries no flags.
    EXPECT_EQ(KeyMap::strokes(KeyMap::parseChord("return")),
              (std::vector<KeyStroke>{{virtual_key::returnKey, true, 0},
                                      {virtual_key::returnKey, false, 0}}));
}

TEST(KeyMap, ChordParsing) {
    const struct {
        const char* chord;
        std::vector<KeyModifier> modifiers;
        std::uint16_t keyCode;
    } cases[] = {
        {"Cmd+A", {KeyModifier::command}, virtual_key::a},
        {"a+b", {}, virtual_key::b}, // a later key replaces an earlier one
        {"ctrl++alt+left", {KeyModifier::control, KeyModifier::option}, virtual_key::leftArrow},
        {"shift+shift+tab", {KeyModifier::shift, KeyModifier::shift}, virtual_key::tab},
        {"COMMANDORCONTROL+page_down", {KeyModifier::command}, virtual_key::pageDown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chord);
        const KeyChord chord = KeyMap::parseChord(c.chord);
        EXPECT_EQ(chord.modifiers, c.modifiers);
        EXPECT_EQ(chord.keyCode, c.keyCode);
    }
}

TEST(KeyMap, UnsupportedChordQuotesTheWholeString) {
    // Pieces are not trimmed; no function keys; a chord needs a main key.
    for (const char* chord : {"cmd + a", "f5", "cmd", "cmd+shift", "+", "++", "cmd+ä"}) {
        SCOPED_TRACE(chord);
        expectInvalidArgument([&] { KeyMap::parseChord(chord); },
                              "unsupported key '" + std::string(chord) + "'");
    }
}

TEST(KeyMap, ClickModifiers) {
    EXPECT_TRUE(KeyMap::parseModifiers(std::nullopt).orThrow().empty());
    EXPECT_EQ(KeyMap::parseModifiers(" Shift + CMD ").orThrow(),
              (std::vector<KeyModifier>{KeyModifier::shift, KeyModifier::command}));
    EXPECT_EQ(KeyMap::parseModifiers("option\n+ctrl+win").orThrow(),
              (std::vector<KeyModifier>{KeyModifier::option, KeyModifier::control,
                                        KeyModifier::command}));
    for (const char* empty : {"", "cmd+", "+shift", "cmd++shift", " "}) {
        SCOPED_TRACE(empty);
        expectInvalidArgument([&] { KeyMap::parseModifiers(std::string(empty)).orThrow(); },
                              "click modifiers require modifier keys only");
    }
    expectInvalidArgument([] { KeyMap::parseModifiers(std::string("cmd+ A ")).orThrow(); },
                          "unsupported click modifier 'a'");
}

TEST(KeyMap, SelectAllHotkey) {
    const struct {
        const char* keys;
        bool selectAll;
    } cases[] = {
        {"cmd+a", true},  {"Cmd - A", true},     {"cmd+shift+a", true},
        {"meta+a", true}, {"CmdOrCtrl+A", true}, {"shift-command-a", true},
        {"win+a", false}, {"super+a", false},    {"ctrl+a", false},
        {"a", false},     {"cmd+a+b", false},    {"cmd+aa", false},
        {"", false},      {"a+cmd", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(KeyMap::isSelectAllHotkey(c.keys), c.selectAll);
    }
}

} // namespace
} // namespace orvik::core
