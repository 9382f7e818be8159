#include "linux/dbus/endpoint_address.hpp"

#include <gtest/gtest.h>

#include <string>

namespace orvik::linux_desktop {
namespace {

struct AcceptedCase {
    std::string offered;
    bool abstract;
    std::string location;
    std::string guid;
    std::string written;
};

TEST(EndpointAddress, UnixSocketsAreReadAndWrittenOutEscaped) {
    const std::string guid = "0123456789abcdef0123456789ABCDEF";
    const AcceptedCase cases[] = {
        {"unix:path=/run/user/1000/at-spi2-4FA1/socket", false,
         "/run/user/1000/at-spi2-4FA1/socket", "", "unix:path=/run/user/1000/at-spi2-4FA1/socket"},
        {"unix:abstract=/tmp/dbus-Xa1", true, "/tmp/dbus-Xa1", "", "unix:abstract=/tmp/dbus-Xa1"},
        {"unix:path=/tmp/s,guid=" + guid, false, "/tmp/s", guid, "unix:path=/tmp/s,guid=" + guid},
        {"unix:guid=" + guid + ",abstract=a", true, "a", guid, "unix:abstract=a,guid=" + guid},
        // Escaped bytes come back unescaped, and are escaped again when written.
        {"unix:path=/tmp/a%20b%3bc%2C", false, "/tmp/a b;c,", "", "unix:path=/tmp/a%20b%3bc%2c"},
    };
    for (const auto& c : cases) {
        const auto address = parseEndpointAddress(c.offered);
        ASSERT_TRUE(address) << c.offered;
        EXPECT_EQ(address->abstract, c.abstract) << c.offered;
        EXPECT_EQ(address->location, c.location) << c.offered;
        EXPECT_EQ(address->guid, c.guid) << c.offered;
        EXPECT_EQ(address->toDBusAddress(), c.written) << c.offered;
    }
}

TEST(EndpointAddress, EverythingElseIsRefused) {
    const std::string longName(108, 'a');
    const std::string refused[] = {
        "",
        "unixexec:path=/bin/sh,argv1=-c,argv2=touch%20/tmp/x",
        "tcp:host=127.0.0.1,port=4000",
        "nonce-tcp:host=localhost,port=4000,noncefile=/tmp/n",
        "autolaunch:",
        "launchd:env=X",
        "unix:tmpdir=/tmp",
        "unix:dir=/tmp",
        "unix:runtime=yes",
        "unix:",
        "unix:path=",
        "unix:path=relative/socket",
        "unix:path=/a,path=/b",
        "unix:path=/a,abstract=b",
        "unix:path=/a,guid=123",
        "unix:path=/a,guid=0123456789abcdef0123456789abcdef,guid=0123456789abcdef0123456789abcdef",
        "unix:path=/a,",
        "unix:path=/a,,guid=0123456789abcdef0123456789abcdef",
        "unix:path",
        "unix:path=/a;unixexec:path=/bin/sh",
        "unix:path=/a b",
        "unix:path=/a%2",
        "unix:path=/a%zz",
        "unix:path=/a%00b",
        "unix:abstract=" + longName,
        "UNIX:path=/a",
        " unix:path=/a",
    };
    for (const auto& offered : refused) {
        EXPECT_FALSE(parseEndpointAddress(offered)) << offered;
    }
}

} // namespace
} // namespace orvik::linux_desktop
