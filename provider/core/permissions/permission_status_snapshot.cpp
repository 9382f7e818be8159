#include "core/permissions/permission_status_snapshot.hpp"

namespace orvik::core {

namespace {
const char* grantWord(bool granted) {
    return granted ? "granted" : "not-granted";
}
} // namespace

std::string permissionStatusText(const PermissionStatusSnapshot& snapshot) {
    return std::string(R"({"accessibility":")") + grantWord(snapshot.accessibilityGranted) +
           R"(","screenshots":")" + grantWord(snapshot.screenshotsGranted) + R"("})";
}

} // namespace orvik::core
