#include "app/entry/entry_point.hpp"

#include "app/entry/token_file.hpp"
#include "app/permissions/permission_runtime.hpp"
#include "app/permissions/permission_status_probe.hpp"
#include "app/permissions/write_permission_status.hpp"
#include "app/runtime/agent_runtime.hpp"
#include "app/system/standard_error.hpp"
#include "core/permissions/permission_kind.hpp"

#include <cstdio>
#include <cstdlib>

namespace orvik::app {

namespace {

constexpr int usageStatus = 2;
constexpr int notLaunchedByHostStatus = 13;
constexpr int statusFileFailureStatus = 1;

int runAgent(const std::vector<std::string>& arguments, platform::Platform platform,
             ProviderServices services) {
    if (arguments.size() < 2) {
        writeStandardErrorLine(
            "usage: orvik-computer-use-macos --agent <socket-path> --token-file <token-path>");
        return usageStatus;
    }
    auto token = readAgentToken(arguments);
    if (!token) {
        writeStandardErrorLine(
            "orvik-computer-use-macos --agent requires a non-empty --token-file");
        return usageStatus;
    }
    if (!services.desktopNote.empty())
        writeStandardErrorLine(services.desktopNote);
    auto runtime = std::make_shared<AgentRuntime>(platform, arguments[1], *token,
                                                  unclaimedSessionDeadline, std::move(services));
    platform.application.setDelegate(runtime);
    ::setenv("ORVIK_COMPUTER_USE_SCK_SCREENSHOTS", "1", 1);
    return platform.application.run();
}

int printPermissionStatus(platform::Platform platform) {
    const auto text = core::permissionStatusText(permissionStatusSnapshotSettled(platform)) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    return 0;
}

int writePermissionStatusFile(const std::vector<std::string>& arguments,
                              platform::Platform platform) {
    if (arguments.size() < 2) {
        writeStandardErrorLine("usage: orvik-computer-use-macos --permission-status-file <path>");
        return usageStatus;
    }
    return writePermissionStatus(arguments[1], platform) ? 0 : statusFileFailureStatus;
}

} // namespace

int runProvider(const std::vector<std::string>& arguments, platform::Platform platform,
                ProviderServices services) {
    const std::string mode = arguments.empty() ? std::string() : arguments.front();
    if (mode == "--agent")
        return runAgent(arguments, platform, std::move(services));
    if (mode == "--permissions")
        return runPermissionCheck(std::nullopt, platform, makePermissionRefreshQueue());
    if (mode == "--permission")
        return runPermissionCheck(arguments.size() > 1 ? core::permissionKindNamed(arguments[1])
                                                       : std::nullopt,
                                  platform, makePermissionRefreshQueue());
    if (mode == "--permission-status")
        return printPermissionStatus(platform);
    if (mode == "--permission-status-file")
        return writePermissionStatusFile(arguments, platform);
    writeStandardErrorLine(
        "OrvikTenzel Computer Use provider must be launched by Orvik Tenzel in app-agent mode.");
    return notLaunchedByHostStatus;
}

} // namespace orvik::app
