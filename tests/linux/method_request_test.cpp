#include "linux/dbus/dbus_values.hpp"
#include "linux/dbus/method_request.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace orvik::linux_desktop {
namespace {

struct Request {
    const char* destination = ":1.5";
    const char* path = "/org/a11y/atspi/accessible/7";
    const char* interface = "org.a11y.atspi.Component";
    const char* method = "GetExtents";
    std::uint32_t coordinates = 0;
    std::string text = "x";
};

std::string keyOf(const Request& request) {
    MessagePtr message(dbus_message_new_method_call(request.destination, request.path,
                                                    request.interface, request.method));
    EXPECT_TRUE(appendArguments(*message, request.coordinates, request.text));
    return requestKey(*message);
}

// Requests are the same only when everything they send is: a request whose
// answer differs must never take another's.
TEST(RequestKey, EqualOnlyWhenDestinationObjectMethodAndArgumentsAre) {
    const Request base;
    EXPECT_EQ(keyOf(base), keyOf(base));
    std::vector<Request> others(6, base);
    others[0].destination = ":1.6";
    others[1].path = "/org/a11y/atspi/accessible/70";
    others[2].interface = "org.a11y.atspi.Accessible";
    others[3].method = "GetSize";
    others[4].coordinates = 1;
    others[5].text = "y";
    for (const auto& other : others) {
        EXPECT_NE(keyOf(other), keyOf(base));
    }
}

// A request made from its parts has the key of the message it makes, for every
// kind of argument: an answer sent ahead for one is found by the other.
TEST(MethodRequest, ItsKeyIsTheKeyOfItsMessage) {
    const std::string text = "Name";
    const std::vector<MethodRequest> requests{
        {":1.5", "/org/a11y/atspi/accessible/7", "org.a11y.atspi.Accessible", "GetChildren"},
        {":1.5", "/7", "org.a11y.atspi.Text", "GetText", std::int32_t{0}, std::int32_t{-1}},
        {":1.5", "/7", "org.a11y.atspi.Component", "GetExtents", std::uint32_t{0}},
        {":1.5", "/7", "org.freedesktop.DBus.Properties", "Get", "org.a11y.atspi.Action", text},
        {":1.5", "/7", "org.freedesktop.DBus.Properties", "Set", "org.a11y.atspi.Value",
         "CurrentValue", VariantDouble{2.5}},
        {":1.5", "/7", "org.example.Flags", "Set", true, VariantBool{false}},
    };
    for (const auto& request : requests) {
        const auto message = request.message();
        ASSERT_TRUE(message);
        EXPECT_EQ(request.key(), requestKey(*message));
    }
    EXPECT_NE(requests[1].key(), MethodRequest(":1.5", "/7", "org.a11y.atspi.Text", "GetText",
                                               std::int32_t{0}, std::int32_t{-2})
                                     .key());
    // What D-Bus refuses to send, as a hostile application may name it, has a
    // key and no message (libdbus would abort the process on it).
    for (const auto& [destination, path] : std::vector<std::pair<std::string, std::string>>{
             {":1.5", "not a path"}, {"not a name!", "/7"}, {"", "/7"}}) {
        const MethodRequest refused(destination, path, "org.a11y.atspi.Accessible", "GetRole");
        EXPECT_FALSE(refused.key().empty());
        EXPECT_FALSE(refused.message()) << destination << " " << path;
    }
}

} // namespace
} // namespace orvik::linux_desktop
