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

TEST(HostIdentity, ParsesTheParentProcessIdAsTheStatusToolPrintsIt) {
    struct Case {
        const char* output;
        std::optional<std::int32_t> parent;
    };
    for (const auto& c : std::vector<Case>{
             {"  812\n", 812},
             {"812", 812},
             {"\t+812 \r\n", 812},
             {"2\n", 2},
             {"2147483647\n", 2147483647},
             {"1\n", std::nullopt},
             {"0\n", std::nullopt},
             {"-5\n", std::nullopt},
             {"2147483648\n", std::nullopt},
             {"81a\n", std::nullopt},
             {"pid\n", std::nullopt},
             {"8 12\n", std::nullopt},
             {"0x20\n", std::nullopt},
             {"+-5\n", std::nullopt},
             {"++5\n", std::nullopt},
             {"+\n", std::nullopt},
             {"", std::nullopt},
             {" \n", std::nullopt},
         }) {
        SCOPED_TRACE(c.output);
        EXPECT_EQ(parseParentProcessId(c.output), c.parent);
    }
}

} // namespace
} // namespace orvik::core
