#include "core/permissions/permission_status_response.hpp"

#include <gtest/gtest.h>

namespace orvik::core {
namespace {

constexpr auto accessibility = PermissionKind::accessibility;
constexpr auto screenshots = PermissionKind::screenshots;
const PermissionStatusSnapshot none{false, false};
const PermissionStatusSnapshot onlyAccessibility{true, false};
const PermissionStatusSnapshot onlyScreenshots{false, true};
const PermissionStatusSnapshot both{true, true};

// The window's state; the assistant's close ends the application exactly
// when a permission was preselected, as the window sets it up.
PermissionWindowState state(std::optional<PermissionKind> initial,
                            std::optional<PermissionKind> assistant,
                            std::optional<PermissionStatusSnapshot> shown) {
    PermissionWindowState result;
    result.initialPermission = initial;
    result.assistantPermission = assistant;
    result.assistantOpen = assistant.has_value();
    result.terminateWhenAssistantCloses = initial.has_value();
    result.shownStatus = shown;
    return result;
}

TEST(PermissionStatusResponse, DecidesAssistantTerminationAndRebuild) {
    struct Case {
        const char* name;
        PermissionWindowState state;
        PermissionStatusSnapshot status;
        PermissionStatusResponse expected;
    };
    const auto noKind = std::nullopt;
    const Case cases[] = {
        {"first status of the window",
         state(noKind, noKind, std::nullopt),
         none,
         {false, false, false, true}},
        {"same status again", state(noKind, noKind, none), none, {false, false, false, false}},
        {"changed status",
         state(noKind, noKind, none),
         onlyScreenshots,
         {false, false, false, true}},
        {"assistant's permission granted",
         state(noKind, accessibility, none),
         onlyAccessibility,
         {true, false, false, true}},
        {"other permission granted keeps the assistant",
         state(noKind, accessibility, none),
         onlyScreenshots,
         {false, false, false, true}},
        {"everything granted closes the assistant",
         state(noKind, screenshots, both),
         both,
         {true, false, false, false}},
        {"preselected permission granted with its assistant open",
         state(screenshots, screenshots, std::nullopt),
         onlyScreenshots,
         {true, true, false, false}},
        {"preselected permission granted with no assistant",
         state(accessibility, noKind, std::nullopt),
         both,
         {true, false, true, false}},
        {"preselected permission still missing",
         state(accessibility, accessibility, std::nullopt),
         onlyScreenshots,
         {false, false, false, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(respondToPermissionStatus(c.state, c.status), c.expected) << c.name;
}

} // namespace
} // namespace orvik::core
