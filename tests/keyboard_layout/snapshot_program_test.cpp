// The program's flow on the stand-in input sources: which sources and identifiers
// end up in the JSON line, the stability rule and the two attempts.

#include "keyboard_layout/fake_text_input_sources.hpp"
#include "snapshot/dom_key_codes.hpp"
#include "snapshot/run_snapshot.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

namespace orvik::keyboard {
namespace {

// One translation unshifted and one shifted for each key; 51 keys would make 102.
constexpr std::size_t translationsPerReading = 2 * domKeyCodes.size();

struct ProgramRun {
    int status;
    std::string out;
    std::string err;
    nlohmann::json parsed() const { return nlohmann::json::parse(out); }
};

// Keeps the two streams apart, so a test can tell output from error messages.
ProgramRun runOn(TextInputSources& sources) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runSnapshot(sources, out, err);
    return {status, out.str(), err.str()};
}

TEST(SnapshotProgram, PrintsOneCompactLineWithEveryKeyInBothStates) {
    const auto layout = FakeKeyLayout::typingKeyCodes();
    // Type 42 differs from the fake's default of 40, so finding 42 in the recorded calls shows
    // that the value came from the service.
    FakeTextInputSources sources(layoutSelection("us", layout), /*keyboardType=*/42);

    const ProgramRun run = runOn(sources);

    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(run.out.back(), '\n');
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1);
    // This works because neither the identifier nor the typed texts contain a space themselves.
    EXPECT_EQ(run.out.find(' '), std::string::npos) << "no space between tokens";

    const auto json = run.parsed();
    EXPECT_EQ(json["inputSourceId"], "us");
    EXPECT_EQ(json["layoutSourceId"], "us");
    ASSERT_EQ(json["keyCharacters"].size(), domKeyCodes.size());
    EXPECT_EQ(json["keyCharacters"]["KeyA"],
              (nlohmann::json{{"unmodified", "k0"}, {"shifted", "K0"}}));
    // The layout types the key code itself, so "K94" shows that IntlRo was translated with code 94
    // and with shift.
    EXPECT_EQ(json["keyCharacters"]["IntlRo"]["shifted"], "K94");

    // Every key read once per state, with the service's keyboard type and no dead keys.
    ASSERT_EQ(layout->calls.size(), translationsPerReading);
    for (const auto& call : layout->calls) {
        EXPECT_EQ(call.keyboardType, 42);
        EXPECT_TRUE(call.noDeadKeys);
    }
}

// Each case pairs a selection with the identifiers and the number of keys that should be printed
// for it.
struct SourcesCase {
    const char* name;
    friend void PrintTo(const SourcesCase& c, std::ostream* os) { *os << c.name; }
    FakeSelection selection;
    nlohmann::json expectedIdentifiers; // only the identifier members
    std::size_t expectedKeys;
};

class SnapshotSources : public ::testing::TestWithParam<SourcesCase> {};

// Missing sources, identifiers or layout data are no failure: the line is printed
// with those members left out (never null) or an empty key map.
TEST_P(SnapshotSources, PrintsWhatTheSourcesOffer) {
    FakeTextInputSources sources(GetParam().selection);

    const ProgramRun run = runOn(sources);

    ASSERT_EQ(run.status, 0);
    auto json = run.parsed();
    // Indexing a missing member of a non-const object inserts null, so this check also fails when
    // the key map was left out.
    ASSERT_TRUE(json["keyCharacters"].is_object());
    EXPECT_EQ(json["keyCharacters"].size(), GetParam().expectedKeys);
    // With the key map gone, the whole rest is compared, so an unexpected extra member, even a
    // null one, fails the test.
    json.erase("keyCharacters");
    EXPECT_EQ(json, GetParam().expectedIdentifiers);
}

std::shared_ptr<const InputSource> source(std::optional<std::string> identifier,
                                          std::shared_ptr<const KeyLayoutData> layout) {
    return std::make_shared<FakeInputSource>(std::move(identifier), std::move(layout));
}

// The input method case gives the two sources different roles: the first supplies its identifier,
// the second the layout identifier and the keys. The last case shows that keys are still printed
// when neither source has an identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotSources,
    ::testing::Values(
        SourcesCase{"InputMethodOverLayout",
                    {source("im.pinyin", nullptr), source("us", FakeKeyLayout::typingKeyCodes())},
                    {{"inputSourceId", "im.pinyin"}, {"layoutSourceId", "us"}},
                    domKeyCodes.size()},
        SourcesCase{"NoLayoutSource",
                    {source("im.pinyin", nullptr), nullptr},
                    {{"inputSourceId", "im.pinyin"}},
                    0},
        SourcesCase{"NoSourcesAtAll", {nullptr, nullptr}, nlohmann::json::object(), 0},
        SourcesCase{"LayoutWithoutData",
                    {source("us", nullptr), source("us", nullptr)},
                    {{"inputSourceId", "us"}, {"layoutSourceId", "us"}},
                    0},
        SourcesCase{
            "SourcesWithoutIdentifiers",
            {source(std::nullopt, nullptr), source(std::nullopt, FakeKeyLayout::typingKeyCodes())},
            nlohmann::json::object(),
            domKeyCodes.size()}),
    [](const auto& info) { return std::string(info.param.name); });

// A key that produces nothing in a state, or whose translation fails, loses only that member.
TEST(SnapshotProgram, KeyWithoutTextInAStateKeepsOnlyTheOtherMember) {
    // Starts from a layout in which each key types something; set then replaces single entries.
    // Code 0 loses its shifted text, code 1 fails unshifted, and code 2 is empty in both states.
    auto layout = FakeKeyLayout::typingKeyCodes();
    layout->set(0, modifier_keys::shift, {.text = u""}); // KeyA
    layout->set(1, modifier_keys::none,
                {.status = TranslationStatus::unknownKeyCode, .text = u""}); // KeyS
    layout->set(2, modifier_keys::none, {.text = u""});                      // KeyD
    layout->set(2, modifier_keys::shift, {.text = u""});
    FakeTextInputSources sources(layoutSelection("us", layout));

    const auto keys = runOn(sources).parsed()["keyCharacters"];

    EXPECT_EQ(keys["KeyA"], (nlohmann::json{{"unmodified", "k0"}}));
    EXPECT_EQ(keys["KeyS"], (nlohmann::json{{"shifted", "K1"}}));
    // A key silent in both states still has its entry, as an empty object.
    EXPECT_EQ(keys["KeyD"], nlohmann::json::object());
}

struct Identifiers {
    std::optional<std::string> input;
    std::optional<std::string> layout;
};

// The input source gets no layout data, so characters in the output can come only from the layout
// source.
FakeSelection selectionOf(const Identifiers& ids, std::shared_ptr<const KeyLayoutData> layout) {
    return {source(ids.input, nullptr), source(ids.layout, std::move(layout))};
}

// The presence test comes first because a const object must not be indexed with a missing key. A
// null member would make get throw, so it is not mistaken for an absent one.
std::optional<std::string> optionalMember(const nlohmann::json& object, const char* key) {
    if (!object.contains(key)) {
        return std::nullopt;
    }
    return object[key].get<std::string>();
}

// The selection changes while the first reading translates its keys.
struct SwitchCase {
    const char* name;
    friend void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }
    Identifiers before;
    Identifiers after;
    // True when the output must come from the layout active at the start, despite the switch.
    bool firstReadingKept;
};

class SwitchDuringFirstReading : public ::testing::TestWithParam<SwitchCase> {};

// The prefixes "1:" and "2:" show which layout a printed character came from, even in cases where
// the identifiers are equal.
TEST_P(SwitchDuringFirstReading, DiscardsTheReadingOnlyWhenAnIdentifierChanged) {
    const SwitchCase& c = GetParam();
    const auto first = FakeKeyLayout::typingKeyCodes(u"1:");
    const auto second = FakeKeyLayout::typingKeyCodes(u"2:");
    FakeTextInputSources sources(selectionOf(c.before, first));
    first->beforeTranslation = [&] {
        // The current call is already recorded when the hook runs, so the switch happens during
        // the tenth translation, in the middle of the reading. Testing for equality makes it
        // happen once.
        if (first->calls.size() == 10) {
            sources.select(selectionOf(c.after, second));
        }
    };

    const ProgramRun run = runOn(sources);

    ASSERT_EQ(run.status, 0);
    const auto json = run.parsed();
    const Identifiers& printed = c.firstReadingKept ? c.before : c.after;
    EXPECT_EQ(optionalMember(json, "inputSourceId"), printed.input);
    EXPECT_EQ(optionalMember(json, "layoutSourceId"), printed.layout);
    EXPECT_EQ(json["keyCharacters"]["KeyA"]["unmodified"], c.firstReadingKept ? "1:k0" : "2:k0");
    // The first reading runs through all its keys although the switch came at the tenth, so the
    // identifiers decide after the reading, not during it.
    EXPECT_EQ(first->calls.size(), translationsPerReading);
    // A kept first reading must not touch the second layout at all; a discarded one is followed by
    // exactly one full reading of it.
    EXPECT_EQ(second->calls.size(), c.firstReadingKept ? 0 : translationsPerReading);
}

// A change of either identifier counts, including one that appears or disappears. In
// IdentifiersUnchanged the layout object is replaced but the names stay "us", so the first reading
// is kept; two absent identifiers likewise count as equal.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchDuringFirstReading,
    ::testing::Values(
        SwitchCase{"LayoutSwitched", {"us", "us"}, {"de", "de"}, false},
        SwitchCase{"InputMethodTurnedOn", {"us", "us"}, {"im.kana", "us"}, false},
        SwitchCase{"IdentifierAppeared", {std::nullopt, std::nullopt}, {std::nullopt, "us"}, false},
        SwitchCase{"IdentifierDisappeared", {"us", "us"}, {"us", std::nullopt}, false},
        SwitchCase{"IdentifiersUnchanged", {"us", "us"}, {"us", "us"}, true},
        SwitchCase{"BothAbsentBeforeAndAfter",
                   {std::nullopt, std::nullopt},
                   {std::nullopt, std::nullopt},
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SnapshotProgram, SwitchDuringBothReadingsExitsOneWithoutOutput) {
    const auto us = FakeKeyLayout::typingKeyCodes(u"us:");
    const auto de = FakeKeyLayout::typingKeyCodes(u"de:");
    FakeTextInputSources sources(layoutSelection("us", us));
    // Each layout selects the other while it is being read. The first reading starts on "us" and
    // ends on "de", the second starts on "de" and ends on "us", so neither is stable. The hooks
    // capture by reference, which avoids an ownership cycle between the two layouts.
    us->beforeTranslation = [&] { sources.select(layoutSelection("de", de)); };
    de->beforeTranslation = [&] { sources.select(layoutSelection("us", us)); };

    const ProgramRun run = runOn(sources);

    EXPECT_EQ(run.status, 1);
    // No partial line may be printed, and the failure shows in the exit status alone.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    // The calls are added up because each layout serves one of the two attempts; a third attempt
    // would raise the sum.
    EXPECT_EQ(us->calls.size() + de->calls.size(), 2 * translationsPerReading)
        << "exactly two attempts";
}

} // namespace
} // namespace orvik::keyboard
