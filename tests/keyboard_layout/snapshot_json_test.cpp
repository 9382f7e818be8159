// The snapshot's JSON text: members left out rather than null, escapes, UTF-8.

#include "snapshot/snapshot_json.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <ostream>

namespace orvik::keyboard {
namespace {

// KeyA has one of its two values and IntlRo has neither. IntlRo must still appear, as an empty
// object, so a key without characters differs from a key that is missing.
TEST(SnapshotJson, LeavesOutAbsentValues) {
    const KeyboardLayoutSnapshot snapshot{
        .inputSourceId = std::nullopt,
        .layoutSourceId = "us",
        .keyCharacters = {{"KeyA", {.unmodified = "a", .shifted = std::nullopt}}, {"IntlRo", {}}},
    };

    const std::string text = snapshotJson(snapshot);

    // A plain text search is enough here, because no identifier or character in the snapshot
    // contains "null".
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    // Parsed values are compared, so the order of the members does not matter.
    EXPECT_EQ(nlohmann::json::parse(text),
              (nlohmann::json{
                  {"layoutSourceId", "us"},
                  {"keyCharacters",
                   {{"KeyA", {{"unmodified", "a"}}}, {"IntlRo", nlohmann::json::object()}}}}));
}

TEST(SnapshotJson, EmptySnapshotStillHasTheKeyMap) {
    // Compares the exact text: both identifiers vanish, while the key map stays as an empty
    // object.
    EXPECT_EQ(snapshotJson({}), R"({"keyCharacters":{}})");
}

// PrintTo makes GoogleTest show the case's name in messages instead of the raw bytes of the
// struct.
struct EscapeCase {
    const char* name;
    friend void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }
    std::string character;
    std::string expectedJsonString;
};

class SnapshotJsonEscapes : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(SnapshotJsonEscapes, WritesTheCharacterAsValidJson) {
    const KeyboardLayoutSnapshot snapshot{
        .inputSourceId = std::nullopt,
        .layoutSourceId = std::nullopt,
        .keyCharacters = {{"Quote", {.unmodified = GetParam().character, .shifted = std::nullopt}}},
    };

    const std::string text = snapshotJson(snapshot);

    // The exact text fixes the way a character is written, since a parser would accept several
    // spellings of it. Parsing afterwards confirms that the text leads back to the original
    // character.
    EXPECT_EQ(text, R"({"keyCharacters":{"Quote":{"unmodified":)" + GetParam().expectedJsonString +
                        "}}}");
    EXPECT_EQ(nlohmann::json::parse(text)["keyCharacters"]["Quote"]["unmodified"],
              GetParam().character);
}

// The expected strings include their surrounding quotes: for DoubleQuote it is four characters, a
// quote, a backslash, a quote and a quote. Case names become part of the test names, so they must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotJsonEscapes,
    ::testing::Values(EscapeCase{"DoubleQuote", "\"", R"("\"")"},
                      EscapeCase{"Backslash", "\\", R"("\\")"},
                      EscapeCase{"LineFeed", "\n", R"("\n")"},
                      EscapeCase{"OtherControlCharacter", "\x01", R"("\u0001")"},
                      EscapeCase{"NonAsciiStaysUtf8", "\xC3\xB6", "\"\xC3\xB6\""},
                      EscapeCase{"FourByteUtf8", "\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
                      EscapeCase{"SpaceInsideString", " ", R"(" ")"}),
    [](const auto& info) { return std::string(info.param.name); });

// The byte 0xFF cannot occur in UTF-8. The error has to reach the caller as an exception, not as
// replaced or dropped characters.
TEST(SnapshotJson, RefusesInvalidUtf8) {
    const KeyboardLayoutSnapshot snapshot{
        .inputSourceId = "\xFF", .layoutSourceId = std::nullopt, .keyCharacters = {}};

    EXPECT_THROW(snapshotJson(snapshot), nlohmann::json::exception);
}

} // namespace
} // namespace orvik::keyboard
