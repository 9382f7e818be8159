#include "core/permissions/permission_kind.hpp"
#include "core/permissions/permission_status_snapshot.hpp"

#include <gtest/gtest.h>

namespace orvik::core {
namespace {

TEST(PermissionStatus, TextIsFixedWithKeysInOrder) {
    EXPECT_EQ(permissionStatusText({true, true}),
              R"({"accessibility":"granted","screenshots":"granted"})");
    EXPECT_EQ(permissionStatusText({false, false}),
              R"({"accessibility":"not-granted","screenshots":"not-granted"})");
    EXPECT_EQ(permissionStatusText({true, false}),
              R"({"accessibility":"granted","screenshots":"not-granted"})");
    EXPECT_EQ(permissionStatusText({false, true}),
              R"({"accessibility":"not-granted","screenshots":"granted"})");
}

TEST(PermissionStatus, CommandLineWordsNameAPermissionExactly) {
    using enum PermissionKind;
    struct Case {
        const char* word;
        std::optional<PermissionKind> kind;
    };
    for (const auto& c : std::vector<Case>{
             {"accessibility", accessibility},
             {"screenshots", screenshots},
             {"screen", screenshots},
             {"screen-recording", screenshots},
             {"Accessibility", std::nullopt},
             {"screen_recording", std::nullopt},
             {"", std::nullopt},
             {"--accessibility", std::nullopt},
         }) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(permissionKindNamed(c.word), c.kind);
    }
    EXPECT_EQ(allPermissionKinds, (std::array{accessibility, screenshots}));
}

} // namespace
} // namespace orvik::core
