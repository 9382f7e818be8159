#include "linux/atspi/errors.hpp"

#include <gtest/gtest.h>

namespace orvik::linux_desktop {
namespace {

using platform::AXError;

struct ErrorCase {
    const char* name;
    const char* dbusError;
    const char* message;
    CallPurpose purpose;
    AXError expected;
};

class DBusErrorMapping : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(DBusErrorMapping, GivesTheAccessibilityError) {
    const auto& c = GetParam();
    EXPECT_EQ(axErrorForDBusError(c.dbusError, c.message, c.purpose), c.expected);
}

constexpr auto attribute = CallPurpose::attribute;
constexpr auto action = CallPurpose::action;

INSTANTIATE_TEST_SUITE_P(
    Cases, DBusErrorMapping,
    ::testing::Values(ErrorCase{"ObjectGone", "org.freedesktop.DBus.Error.UnknownObject", "",
                                attribute, AXError::invalidUIElement},
                      ErrorCase{"ApplicationExited", "org.freedesktop.DBus.Error.ServiceUnknown",
                                "", action, AXError::invalidUIElement},
                      ErrorCase{"NameWithoutOwner", "org.freedesktop.DBus.Error.NameHasNoOwner", "",
                                attribute, AXError::invalidUIElement},
                      ErrorCase{"BusConnectionLost", "org.freedesktop.DBus.Error.Disconnected", "",
                                attribute, AXError::invalidUIElement},
                      ErrorCase{"StoppedApplication", "org.freedesktop.DBus.Error.NoReply", "",
                                attribute, AXError::cannotComplete},
                      ErrorCase{"Timeout", "org.freedesktop.DBus.Error.Timeout", "", action,
                                AXError::cannotComplete},
                      ErrorCase{"MissingMethod", "org.freedesktop.DBus.Error.UnknownMethod", "",
                                attribute, AXError::attributeUnsupported},
                      ErrorCase{"MissingActionInterface",
                                "org.freedesktop.DBus.Error.UnknownMethod", "", action,
                                AXError::actionUnsupported},
                      ErrorCase{"MissingInterface", "org.freedesktop.DBus.Error.UnknownInterface",
                                "", attribute, AXError::attributeUnsupported},
                      ErrorCase{"PropertyOfMissingInterface", "org.freedesktop.DBus.Error.Failed",
                                "Get failed", attribute, AXError::attributeUnsupported},
                      ErrorCase{"OtherFailure", "org.freedesktop.DBus.Error.Failed", "Set failed",
                                attribute, AXError::failure},
                      ErrorCase{"AccessDenied", "org.freedesktop.DBus.Error.AccessDenied", "",
                                attribute, AXError::apiDisabled},
                      ErrorCase{"NoBus", "org.freedesktop.DBus.Error.NoServer", "", attribute,
                                AXError::apiDisabled},
                      ErrorCase{"UnknownErrorName", "org.example.Error.Whatever", "Get failed",
                                attribute, AXError::failure},
                      ErrorCase{"EmptyName", "", "", action, AXError::failure}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace orvik::linux_desktop
