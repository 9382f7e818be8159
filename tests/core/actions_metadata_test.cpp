/*
 * Checks the JSON that describes how an action was carried out and the matching of requested
 * action names against those an element offers. Metadata holds the path, the action name and the
 * reason for a fallback, plus an optional verification object that a later window change may fill
 * in but not replace. Name matching accepts several spellings and returns the one from the
 * element's own list.
 */
#include "common/ax_names.hpp"
#include "core/actions/action_metadata.hpp"
#include "core/actions/action_names.hpp"
#include "params_test_support.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace orvik::core {
namespace {

using nlohmann::json;

TEST(ActionMetadata, AbsentTextsAreNullAndVerificationOnlyWhenGiven) {
    // Absent texts stay in the object as null, so a reader can rely on the three keys. The
    // verification key, in contrast, is missing altogether when none was passed.
    EXPECT_EQ(actionMetadata("synthetic", std::nullopt, std::nullopt),
              json::parse(R"({"path":"synthetic","actionName":null,"fallbackReason":null})"));
    EXPECT_EQ(
        actionMetadata("synthetic", std::nullopt, "actionUnsupported",
                       unverifiedAction("synthetic_input", std::nullopt, std::nullopt)),
        json::parse(R"({"path":"synthetic","actionName":null,"fallbackReason":"actionUnsupported",
                        "verification":{"state":"unverified","reason":"synthetic_input",
                                        "expected":null,"actualPreview":null}})"));
    EXPECT_EQ(verifiedAction("value", "7", "7"),
              json::parse(R"({"state":"verified","property":"value","expected":"7",
                              "actualPreview":"7"})"));
}

TEST(ActionMetadata, WindowChangedKeepsAVerificationTheActionSet) {
    json plain = actionMetadata("synthetic", "pressKey", std::nullopt);
    markWindowChanged(plain);
    // This object has only a state and a reason; the expected and actualPreview keys that
    // unverifiedAction writes as null are not added.
    EXPECT_EQ(plain["verification"],
              json::parse(R"({"state":"unverified","reason":"window_changed"})"));
    json verified = actionMetadata("accessibility", "AXSetValue", std::nullopt,
                                   verifiedAction("value", "7", "7"));
    // The metadata is changed in place. A verification from the action itself says more than a
    // changed window does, so overwriting it would lose a confirmed result.
    markWindowChanged(verified);
    EXPECT_EQ(verified["verification"]["state"], "verified");
}

TEST(ActionMetadata, ElementNotInSnapshot) {
    const auto error = elementNotInSnapshot(14, "Notes");
    EXPECT_EQ(error.code(), ErrorCode::elementNotFound);
    EXPECT_EQ(error.message(), "element 14 is not in the current cached snapshot for Notes; run "
                               "get-app-state again and use a fresh element index");
}

TEST(ActionNames, SecondaryActionMatchesOutlineWordsOrRawNameIgnoringCase) {
    // The expected results use the spelling of this list, not that of the request, so
    // "name:archive" yields "Name:Archive". "scroll down" finds nothing because only the upward
    // page action is offered.
    const std::vector<std::string> actions{ax_action::press, ax_action::scrollUpByPage,
                                           ax_action::zoomWindow, "Name:Archive"};
    const struct {
        const char* requested;
        std::optional<std::string> expected;
    } cases[] = {
        {"scroll up", ax_action::scrollUpByPage},
        {"Scroll Up", ax_action::scrollUpByPage},
        {"axscrollupbypage", ax_action::scrollUpByPage},
        {"zoom the window", ax_action::zoomWindow},
        {"AXPress", ax_action::press}, // not shown in the outline, still accepted
        {"press", ax_action::press},
        {"name:archive", "Name:Archive"},
        {"scroll down", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        EXPECT_EQ(matchingSecondaryAction(actions, c.requested), c.expected);
    }
}

TEST(ActionNames, OffersAndClickCandidates) {
    // Offered names are compared without regard to case here, whereas pageActionRepetitions in the
    // scroll rules wants an exact match.
    EXPECT_TRUE(offersAction({"axshowmenu"}, ax_action::showMenu));
    EXPECT_FALSE(offersAction({}, ax_action::press));
    // Comparing vectors fixes the order of the candidates as well as their number. The middle
    // button has none, which agrees with hasAccessibilityAction being false for it.
    EXPECT_EQ(
        clickActionCandidates(MouseButtonSelection::left),
        (std::vector<std::string_view>{ax_action::press, ax_action::confirm, ax_action::open}));
    EXPECT_EQ(clickActionCandidates(MouseButtonSelection::right),
              (std::vector<std::string_view>{ax_action::showMenu}));
    EXPECT_TRUE(clickActionCandidates(MouseButtonSelection::middle).empty());
}

} // namespace
} // namespace orvik::core
