#include "app/permissions/settled_permission_checks.hpp"

#include "core/permissions/permission_trust_settling.hpp"

#include <chrono>

namespace orvik::app {

namespace {

bool settled(platform::Platform& platform, long timeoutMs, bool (*check)(platform::Platform&)) {
    return core::PermissionTrustSettling::settle(
               timeoutMs, core::PermissionTrustSettling::defaultIntervalMs,
               [&](long ms) { platform.clock.sleep(std::chrono::milliseconds(ms)); },
               [&] { return check(platform); })
        .settled;
}

} // namespace

bool accessibilityTrusted(platform::Platform& platform) {
    return platform.accessibility.isProcessTrusted();
}

bool screenCaptureTrusted(platform::Platform& platform) {
    return platform.windowServer.preflightScreenCaptureAccess();
}

bool accessibilityTrustedSettled(platform::Platform& platform) {
    return settled(platform, core::PermissionTrustSettling::defaultTimeoutMs, accessibilityTrusted);
}

bool screenCaptureTrustedSettled(platform::Platform& platform) {
    return settled(platform, screenCaptureSettleTimeoutMs, screenCaptureTrusted);
}

} // namespace orvik::app
