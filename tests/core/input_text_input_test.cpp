#include "core/input/text_input.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace orvik::core {
namespace {

using TextInput::ReadbackOutcome;
using TextInput::Replacement;

constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
// U+1F600, one character of two UTF-16 code units.
const std::string grinningFace = "\xF0\x9F\x98\x80";

TEST(TextInput, ReplacesTheSelectionCountingUtf16Units) {
    const struct {
        const char* label;
        std::string value;
        std::optional<TextRange> selection;
        std::string text;
        std::string newValue;
        std::int64_t caret;
    } cases[] = {
        {"selection inside", "hello", TextRange{1, 3}, "EY", "hEYo", 3},
        {"caret, nothing selected", "hello", TextRange{2, 0}, "--", "he--llo", 4},
        {"no selection appends", "hello", std::nullopt, "!", "hello!", 6},
        {"location past the end appends", "hello", TextRange{99, 4}, "!", "hello!", 6},
        {"negative location starts at 0", "hello", TextRange{-3, 2}, "J", "Jllo", 1},
        {"length past the end", "hello", TextRange{3, 50}, "p!", "help!", 5},
        {"huge length cannot overflow", "hello", TextRange{3, int64Max}, "p", "help", 4},
        {"negative length selects nothing", "hello", TextRange{1, int64Min}, "x", "hxello", 2},
        {"whole text", "hello", TextRange{0, 5}, "bye", "bye", 3},
        {"empty value", "", std::nullopt, "x", "x", 1},
        {"character outside the BMP is typed", "ab", TextRange{1, 0}, grinningFace,
         "a" + grinningFace + "b", 3},
        {"units after an astral character", grinningFace + "hello", TextRange{3, 3}, "EY",
         grinningFace + "hEYo", 5},
        {"selection of an astral character", "a" + grinningFace + "b", TextRange{1, 2}, "-", "a-b",
         2},
        {"caret inside a surrogate pair moves past it", "a" + grinningFace + "b", TextRange{2, 0},
         "x", "a" + grinningFace + "xb", 4},
        {"selection ending inside a pair takes the whole character", "a" + grinningFace + "b",
         TextRange{0, 2}, "x", "xb", 1},
        {"non-ASCII text", "\xC3\xA9t\xC3\xA9", TextRange{1, 1}, "T", "\xC3\xA9T\xC3\xA9", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(TextInput::replaceSelection(c.value, c.selection, c.text),
                  (Replacement{c.newValue, {c.caret, 0}}));
    }
}

TEST(TextInput, WholeRangeCountsUtf16Units) {
    EXPECT_EQ(TextInput::wholeRange(""), (TextRange{0, 0}));
    EXPECT_EQ(TextInput::wholeRange("hello"), (TextRange{0, 5}));
    EXPECT_EQ(TextInput::wholeRange("\xC3\xA9" + grinningFace), (TextRange{0, 3}));
}

TEST(TextInput, ReadbackDecidesBetweenVerifiedFallbackAndUnverified) {
    EXPECT_EQ(TextInput::judgeReadback("hello", "hEYo", "hEYo"), ReadbackOutcome::verified);
    EXPECT_EQ(TextInput::judgeReadback("hello", "hEYo", "hello"), ReadbackOutcome::unchanged);
    // The write took effect, but the field changed it (e.g. it formats input).
    EXPECT_EQ(TextInput::judgeReadback("hello", "hEYo", "HEYO"), ReadbackOutcome::different);
    EXPECT_EQ(TextInput::judgeReadback("hello", "hEYo", std::nullopt), ReadbackOutcome::unreadable);
    // Replacing text with itself changes nothing and is still verified.
    EXPECT_EQ(TextInput::judgeReadback("same", "same", "same"), ReadbackOutcome::verified);
}

} // namespace
} // namespace orvik::core
