// One key's translation into the text the snapshot reports.

#include "keyboard_layout/fake_text_input_sources.hpp"
#include "snapshot/translated_character.hpp"

#include <gtest/gtest.h>
#include <ostream>

namespace orvik::keyboard {
namespace {

struct TranslationCase {
    const char* name;
    friend void PrintTo(const TranslationCase& c, std::ostream* os) { *os << c.name; }
    FakeKeyLayout::Outcome outcome;
    std::optional<std::string> expected;
};

class TranslatedCharacter : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(TranslatedCharacter, GivesUtf8TextOrNothing) {
    FakeKeyLayout layout;
    layout.set(0, modifier_keys::shift, GetParam().outcome);

    EXPECT_EQ(translatedCharacter(layout, 40, 0, modifier_keys::shift), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TranslatedCharacter,
    ::testing::Values(TranslationCase{"Ascii", {.text = u"A"}, "A"},
                      TranslationCase{"TwoByteUtf8", {.text = u"\u00E9"}, "\xC3\xA9"},
                      TranslationCase{"SurrogatePair", {.text = u"\U0001F600"}, "\xF0\x9F\x98\x80"},
                      TranslationCase{
                          "UnpairedSurrogateIsReplaced", {.text = u"\xD800"}, "\xEF\xBF\xBD"},
                      TranslationCase{"EightCodeUnitsFit", {.text = u"abcdefgh"}, "abcdefgh"},
                      TranslationCase{"NineCodeUnitsFail", {.text = u"abcdefghi"}, std::nullopt},
                      TranslationCase{"ProducesNothing", {.text = u""}, std::nullopt},
                      TranslationCase{"TranslationFails",
                                      {.status = TranslationStatus::unknownKeyCode, .text = u""},
                                      std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace orvik::keyboard
