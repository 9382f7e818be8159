/*
 * Checks requestKey, the text by which two D-Bus requests are recognised as the same. The test
 * builds real method calls from a plain description and compares their keys.
 */
#include "linux/dbus/dbus_values.hpp"
#include "linux/dbus/read_ahead.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace orvik::linux_desktop {
namespace {

// The defaults form one complete request, so a test states only the field it changes.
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
    // Adds a number and a string, so the key has to cover arguments of both types.
    EXPECT_TRUE(appendArguments(*message, request.coordinates, request.text));
    return requestKey(*message);
}

// Requests are the same only when everything they send is: a request whose
// answer differs must never take another's.
TEST(RequestKey, EqualOnlyWhenDestinationObjectMethodAndArgumentsAre) {
    const Request base;
    // Two messages are built separately here, so the key must depend on content and not on the
    // message object.
    EXPECT_EQ(keyOf(base), keyOf(base));
    // Six copies, one for each field of Request; each then differs from the base in that field
    // alone, so a field missing from the key fails its own comparison. A new field needs another
    // copy.
    std::vector<Request> others(6, base);
    others[0].destination = ":1.6";
    // The base path is a prefix of this one, so comparing only its length would wrongly match
    // them.
    others[1].path = "/org/a11y/atspi/accessible/70";
    others[2].interface = "org.a11y.atspi.Accessible";
    others[3].method = "GetSize";
    others[4].coordinates = 1;
    others[5].text = "y";
    for (const auto& other : others) {
        EXPECT_NE(keyOf(other), keyOf(base));
    }
}

} // namespace
} // namespace orvik::linux_desktop
