#include "actions_fixture.hpp"
#include "common/input_codes.hpp"
#include "sim/journal.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace orvik::app::testing {
namespace {

using namespace std::chrono_literals;

TEST_F(ActionsTest, SetValueWritesTheTypeTheElementHolds) {
    const struct {
        const char* element;
        int index;
        std::string requested;
        platform::Value written;
    } cases[] = {
        {"slider", 5, "7", std::int64_t{7}},
        {"slider", 5, " 7 ", std::int64_t{7}},
        {"slider", 5, "7.0", std::int64_t{7}},
        {"slider", 5, "12e2", std::int64_t{1200}},
        {"slider", 5, "-0.00", std::int64_t{0}},
        {"slider", 5, "7.5", "7.5"},
        {"slider", 5, "1e19", "1e19"},
        {"slider", 5, "1e999999999999999999", "1e999999999999999999"},
        {"check", 6, "1", true},
        {"check", 6, "FALSE", false},
        {"check", 6, "yes", "yes"},
        {"field", 3, "  spaced  ", "  spaced  "},
        {"field", 3, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        desktop.setAttribute("slider", ax_attribute::value, std::int64_t{3}, true);
        desktop.setAttribute("check", ax_attribute::value, true, true);
        desktop.setAttribute("field", ax_attribute::value, "hello", true);
        const auto result = act(
            "setValue",
            nlohmann::json({{"app", "Notes"}, {"elementIndex", c.index}, {"value", c.requested}})
                .dump());
        EXPECT_EQ(desktop.attribute(c.element, ax_attribute::value)->variant, c.written.variant);
        EXPECT_EQ(result["action"]["actionName"], "AXSetValue");
        EXPECT_EQ(result["action"]["verification"]["state"], "verified");
        EXPECT_EQ(result["action"]["verification"]["expected"], c.requested);
    }
}

TEST_F(ActionsTest, SetValueWritesADoubleWhereTheElementHoldsOne) {
    // "7" is written as 7.0 and previewed so.
    desktop.setAttribute("slider", ax_attribute::value, 2.5, true);
    const auto result = act("setValue", R"({"app": "Notes", "elementIndex": 5, "value": "7"})");
    EXPECT_EQ(result["action"]["verification"],
              nlohmann::json::parse(R"({"state": "verified", "property": "value",
                "expected": "7", "actualPreview": "7.0"})"));
    // A secure field never shows its value.
    const auto secret = act("setValue", R"({"app": "Notes", "elementIndex": 4, "value": "pw"})");
    EXPECT_EQ(secret["action"]["verification"]["actualPreview"], "[redacted]");
}

TEST_F(ActionsTest, SetValueFailures) {
    expectActionError("setValue", R"({"app": "Notes", "elementIndex": 5, "value": 50})",
                      "invalid_argument", "missing value");
    expectActionError("setValue", R"({"app": "Notes", "elementIndex": 1, "value": "x"})",
                      "value_not_settable", "element 1 is not settable");
    expectActionError("setValue", R"({"app": "Notes", "elementIndex": 42, "value": "x"})",
                      "element_not_found",
                      "element 42 is stale; run get-app-state again and use a fresh element index");
    desktop.setAttributeWriteError("slider", ax_attribute::value, platform::AXError::failure);
    expectActionError("setValue", R"({"app": "Notes", "elementIndex": 5, "value": "1"})",
                      "accessibility_error", "AXUIElementSetAttributeValue failed with -25200");
}

// The pasteboard path: no focused element, so no accessibility replacement.
class PasteTest : public ActionsTest {
  protected:
    PasteTest() {
        desktop.setFocus(501, "win", std::nullopt);
        desktop.setPasteboardItems(savedItems);
    }
    static platform::PasteboardItem
    item(std::vector<std::pair<std::string, std::optional<std::string>>> entries) {
        platform::PasteboardItem result;
        for (auto& [type, text] : entries)
            result.entries.push_back(
                {type, text ? std::optional(std::vector<std::uint8_t>(text->begin(), text->end()))
                            : std::nullopt});
        return result;
    }
    std::vector<platform::PasteboardItem> savedItems{
        item({{"public.utf8-plain-text", "one"}, {"public.html", "<b>one</b>"}}),
        item({{"public.utf8-plain-text", "two"}, {"public.rtf", "{two}"}}),
    };
};

TEST_F(PasteTest, PastesThroughThePasteboardAndRestoresItExactly) {
    getAppState();
    const auto sleptBefore = desktop.clock().totalSlept();
    const auto result = call("pasteText", R"({"app": "Notes", "text": "pasted"})");
    EXPECT_EQ(result["action"], nlohmann::json::parse(R"({"path": "clipboard",
        "actionName": "paste", "fallbackReason": null, "targetWindowId": 11,
        "verification": {"state": "unverified", "reason": "clipboard_paste", "expected": null,
        "actualPreview": null}})"));
    EXPECT_EQ(desktop.pasteboardItems(), savedItems);
    const auto events = posted();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1].keyCode, virtual_key::v);
    EXPECT_EQ(events[1].flags, platform::event_flag::command);
    EXPECT_EQ(desktop.clock().totalSlept() - sleptBefore, 100ms)
        << "the target gets time to read the pasteboard before it is restored";
}

TEST_F(PasteTest, AnEmptyPasteboardStaysEmpty) {
    desktop.setPasteboardItems(std::vector<platform::PasteboardItem>{});
    act("pasteText", R"({"app": "Notes", "text": "pasted"})");
    EXPECT_TRUE(desktop.pasteboardItems().empty());
}

TEST_F(PasteTest, ThePasteboardIsRestoredWhenTheKeysCannotBeCreated) {
    failKeyboardEventsAfter(1);
    expectActionError("pasteText", R"({"app": "Notes", "text": "pasted"})", "accessibility_error",
                      "failed to create key event");
    EXPECT_EQ(desktop.pasteboardItems(), savedItems);
    EXPECT_TRUE(desktop.postedEvents().empty());
}

TEST_F(ActionsTest, PasteIntoAFocusedFieldLeavesThePasteboardAlone) {
    desktop.setPasteboardItems(std::nullopt);
    const auto result = act("pasteText", R"({"app": "Notes", "text": "EY"})");
    EXPECT_EQ(result["action"]["actionName"], "AXReplaceSelection");
    EXPECT_EQ(desktop.attribute("field", ax_attribute::value)->variant,
              platform::Value("hEYo").variant);
    EXPECT_FALSE(desktop.platform().pasteboard.items().has_value()) << "never touched";
}

TEST_F(ActionsTest, SetValueReportsWhatTheElementReadsBack) {
    desktop.setWriteReadBack("slider", ax_attribute::value,
                             {sim::WriteReadBack::Mode::fixed, std::int64_t{5}});
    EXPECT_EQ(act("setValue",
                  R"({"app": "Notes", "elementIndex": 5, "value": "7"})")["action"]["verification"],
              nlohmann::json::parse(R"({"state": "unverified", "reason": "value_mismatch",
                "expected": "7", "actualPreview": "5"})"));
    desktop.setWriteReadBack("slider", ax_attribute::value,
                             {sim::WriteReadBack::Mode::fixed, platform::OtherValue{"date"}});
    EXPECT_EQ(act("setValue",
                  R"({"app": "Notes", "elementIndex": 5, "value": "7"})")["action"]["verification"],
              nlohmann::json::parse(R"({"state": "unverified", "reason": "readback_unsupported",
                "expected": "7", "actualPreview": null})"));
}

// The pasteboard calls, key events and pauses of one pasteText, in order.
std::vector<std::string> pasteSequence(const std::vector<sim::JournalEntry>& journal,
                                       std::size_t from) {
    std::vector<std::string> steps;
    for (std::size_t i = from; i < journal.size(); ++i) {
        const auto& entry = journal[i];
        if (const auto* operation = entry.get<sim::PasteboardOperation>()) {
            using Kind = sim::PasteboardOperationKind;
            steps.push_back(operation->kind == Kind::read        ? "read"
                            : operation->kind == Kind::clear     ? "clear"
                            : operation->kind == Kind::setString ? "set string"
                                                                 : "write items");
        } else if (const auto* posted = entry.get<sim::PostedEvent>()) {
            steps.push_back(std::string(posted->event.keyDown ? "down " : "up ") +
                            std::to_string(posted->event.keyCode));
        } else if (const auto* sleep = entry.get<sim::Sleep>()) {
            if (!steps.empty())
                steps.push_back("sleep " + sim::describeDuration(sleep->duration));
        }
    }
    while (!steps.empty() && steps.back().starts_with("sleep"))
        steps.pop_back();
    return steps;
}

TEST_F(PasteTest, SavesClearsSetsPastesWaitsThenRestores) {
    getAppState();
    const auto start = desktop.journal().size();
    call("pasteText", R"({"app": "Notes", "text": "pasted"})");
    EXPECT_THAT(pasteSequence(desktop.journal(), start),
                ::testing::ElementsAre("read", "clear", "set string", "down 55", "down 9", "up 9",
                                       "up 55", "sleep 100ms", "clear", "write items"));
}

TEST_F(PasteTest, AFailedKeyEventStillRestoresThePasteboard) {
    failKeyboardEventsAfter(1);
    getAppState();
    const auto start = desktop.journal().size();
    expectProviderError([&] { call("pasteText", R"({"app": "Notes", "text": "pasted"})"); },
                        "accessibility_error", "failed to create key event");
    EXPECT_THAT(pasteSequence(desktop.journal(), start),
                ::testing::ElementsAre("read", "clear", "set string", "clear", "write items"));
    EXPECT_EQ(desktop.pasteboardItems(), savedItems);
}

} // namespace
} // namespace orvik::app::testing
