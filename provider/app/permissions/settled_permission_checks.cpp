#include "app/permissions/settled_permission_checks.hpp"

#include "core/permissions/permission_trust_settling.hpp"
#include "core/polling/poll_until.hpp"

namespace orvik::app {

namespace {

bool settled(platform::Platform& platform, std::chrono::milliseconds timeout,
             bool (*check)(platform::Platform&)) {
    return core::pollUntil(
               timeout, core::PermissionTrustSettling::defaultInterval,
               [&](std::chrono::milliseconds step) { platform.clock.sleep(step); },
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
    return settled(platform, core::PermissionTrustSettling::defaultTimeout, accessibilityTrusted);
}

bool screenCaptureTrustedSettled(platform::Platform& platform) {
    return settled(platform, screenCaptureSettleTimeout, screenCaptureTrusted);
}

} // namespace orvik::app
