#include "core/session/host_process_identity.hpp"

#include <gtest/gtest.h>

namespace orvik::core {
namespace {

TEST(HostIdentity, SidecarMarkerIsFoundInDevelopmentAndPackagedLayouts) {
    EXPECT_TRUE(isSidecarCommandLine(
        "/Applications/Orvik Tenzel.app/Contents/MacOS/Orvik Tenzel "
        "/Applications/Orvik Tenzel.app/Contents/Resources/app.asar.unpacked/out/main/"
        "computer-sidecar.js\n"));
    EXPECT_TRUE(isSidecarCommandLine("node /home/dev/orvik/out/main/computer-sidecar.js --x"));
    EXPECT_FALSE(isSidecarCommandLine("node /home/dev/orvik/out/main/computer-sidecar.ts"));
    EXPECT_FALSE(isSidecarCommandLine("python3 client.py"));
    EXPECT_FALSE(isSidecarCommandLine("/OUT/MAIN/COMPUTER-SIDECAR.JS"));
}

TEST(HostIdentity, TrustsTheHostItsDevelopmentBuildsAndTheUnpackagedRuntime) {
    for (const char* trusted : {"app.orviktenzel.desktop", "app.orviktenzel.desktop.dev.",
                                "app.orviktenzel.desktop.dev.alice", "com.github.Electron"})
        EXPECT_TRUE(isTrustedHostBundleIdentifier(trusted)) << trusted;
    for (const char* untrusted :
         {"app.orviktenzel.desktopx", "app.orviktenzel.desktop.helper",
          "app.orviktenzel.desktop.dev", "App.orviktenzel.desktop", "com.github.electron",
          "com.github.Electron.helper", "", "x.app.orviktenzel.desktop"})
        EXPECT_FALSE(isTrustedHostBundleIdentifier(untrusted)) << untrusted;
}

// The first process adopts orphans: a sidecar whose host has gone is its child.
TEST(HostIdentity, OnlyAProcessAboveTheFirstMayBeTheHostParent) {
    for (const auto& [parent, possible] : std::vector<std::pair<std::int32_t, bool>>{
             {2, true}, {812, true}, {2147483647, true}, {1, false}, {0, false}, {-5, false}})
        EXPECT_EQ(isPossibleHostParent(parent), possible) << parent;
}

} // namespace
} // namespace orvik::core
