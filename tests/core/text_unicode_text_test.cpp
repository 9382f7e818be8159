#include "core/text/unicode_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvik::core {
namespace {

TEST(RenderUnicodeText, SplitsIntoUserPerceivedCharacters) {
    struct Case {
        std::string text;
        std::vector<std::string_view> clusters;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"Ab", {"A", "b"}},
        {"E\u0301x", {"E\u0301", "x"}},
        {"a\r\nb", {"a", "\r\n", "b"}},
        {"\U0001F469\u200D\U0001F4BB!", {"\U0001F469\u200D\U0001F4BB", "!"}},
        // An ill-formed byte is still one character of its own, so no input is lost.
        {"a\xFF"
         "b",
         {"a", "\xFF", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(graphemeClusters(c.text), c.clusters);
    }
}

TEST(RenderUnicodeText, DecidesWhetherACharacterIsUppercase) {
    struct Case {
        std::string character;
        bool uppercase;
    };
    const std::vector<Case> cases = {
        {"A", true},        {"a", false},     {"1", false},
        {"_", false},       {"\u00C9", true}, // É precomposed
        {"\u03A3", true},                     // Σ
        {"\u03C3", false},                    // σ
        {"\u00DF", false},                    // ß: uppercasing changes it
        {"\u1E9E", true},                     // ẞ
        {"\u210C", true},   // ℌ: Uppercase property, although no case mapping changes it
        {"\u24B6", true},   // Ⓐ: Uppercase only through Other_Uppercase
        {"\u01C5", false},  // ǅ titlecase: both mappings change it
        {"E\u0301", true},  // several scalars: lowercasing changes it, uppercasing does not
        {"A\u0345", false}, // uppercasing turns the ypogegrammeni into a capital iota
        {"\xFF", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        EXPECT_EQ(isUppercaseCharacter(c.character), c.uppercase);
    }
}

TEST(RenderUnicodeText, LowercasesFully) {
    struct Case {
        std::string text;
        std::string lowered;
    };
    const std::vector<Case> cases = {
        {"Scroll Area", "scroll area"},
        {"\u00C9L\u00C9MENT \u00C0 COCHER", "\u00E9l\u00E9ment \u00E0 cocher"},
        {"E\u0301TAT", "e\u0301tat"},
        {"\u039A\u039F\u03A5\u039C\u03A0\u0399", "\u03BA\u03BF\u03C5\u03BC\u03C0\u03B9"},
        // A word-final capital sigma takes the final form; one inside a word does not.
        {"\u039F\u0394\u039F\u03A3 \u03A3\u039F", "\u03BF\u03B4\u03BF\u03C2 \u03C3\u03BF"},
        // Full mappings may lengthen the text.
        {"\u0130", "i\u0307"},
        {"\u1E9E", "\u00DF"},
        {"a\r\nb", "a\r\nb"},
        {"\xFF", "\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lowercased(c.text), c.lowered);
    }
}

} // namespace
} // namespace orvik::core
