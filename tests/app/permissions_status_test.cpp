/*
 * Tests the settled permission checks, which ask again until a grant shows up or their checks run
 * out, and the writing of the status file. The timing tests set how late a grant arrives on a
 * SimDesktop, then compare the number of checks with the time slept on its virtual clock. The file
 * tests work in a temporary folder and look at content, mode and leftovers.
 */
#include "app/permissions/permission_status_probe.hpp"
#include "app/permissions/settled_permission_checks.hpp"
#include "app/permissions/write_permission_status.hpp"

#include "sim/desktop.hpp"
#include "sim/virtual_clock.hpp"
#include "support/child_process.hpp"
#include "support/temporary_folder.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <latch>
#include <sys/stat.h>

namespace orvik::app {
namespace {

using namespace std::chrono_literals;

TEST(PermissionChecks, LateGrantsSettleOnTheVirtualClock) {
    sim::SimDesktop desktop;
    auto platform = desktop.platform();
    // Grant{3} refuses three checks and passes the fourth, so the 300ms are the three 100ms pauses
    // between four checks.
    desktop.setAccessibilityGrant(sim::Grant{3});
    EXPECT_TRUE(accessibilityTrustedSettled(platform));
    EXPECT_EQ(desktop.accessibilityChecks(), 4);
    EXPECT_EQ(desktop.clock().totalSlept(), 300ms);

    desktop.setScreenCaptureGrant(sim::Grant{20});
    EXPECT_TRUE(screenCaptureTrustedSettled(platform)) << "granted at the 21st and last check";
    EXPECT_EQ(desktop.screenCaptureChecks(), 21);
    // The clock adds up over both calls: 20 pauses between 21 checks come on top of the earlier
    // 300ms.
    EXPECT_EQ(desktop.clock().totalSlept(), 300ms + 2000ms);
}

TEST(PermissionChecks, MissingGrantsCostTheirWholeTimeout) {
    sim::SimDesktop desktop;
    auto platform = desktop.platform();
    desktop.setAccessibilityGrant(sim::Grant{16}); // one check too late
    EXPECT_FALSE(accessibilityTrustedSettled(platform));
    EXPECT_EQ(desktop.accessibilityChecks(), 16);
    // No pause follows the last check: 16 checks have 15 pauses of 100ms.
    EXPECT_EQ(desktop.clock().totalSlept(), 1500ms);
    desktop.setScreenCaptureGrant(sim::Grant{std::nullopt});
    EXPECT_FALSE(screenCaptureTrustedSettled(platform));
    EXPECT_EQ(desktop.screenCaptureChecks(), 21);
    EXPECT_FALSE(screenCaptureTrusted(platform));
}

TEST(PermissionChecks, SnapshotRunsBothSettledChecks) {
    sim::SimDesktop desktop;
    auto platform = desktop.platform();
    desktop.setAccessibilityGrant(sim::Grant{5});
    desktop.setScreenCaptureGrant(sim::Grant{std::nullopt});
    EXPECT_EQ(permissionStatusSnapshotSettled(platform),
              (core::PermissionStatusSnapshot{true, false}));
    EXPECT_EQ(desktop.accessibilityChecks(), 6);
    EXPECT_EQ(desktop.screenCaptureChecks(), 21);
}

TEST(PermissionChecks, CaptureRunsBothChecksAtTheSameTime) {
    // Each check waits for the other to have started: only concurrent runs finish.
    std::latch bothStarted(2);
    // Run one after the other, the first check would block on the latch for good and the test
    // would hang. The unequal results also show that the first callable fills the first field.
    const auto snapshot = PermissionStatusSnapshotProbe::capture(
        [&] {
            bothStarted.arrive_and_wait();
            return false;
        },
        [&] {
            bothStarted.arrive_and_wait();
            return true;
        });
    EXPECT_EQ(snapshot, (core::PermissionStatusSnapshot{false, true}));
}

TEST(PermissionStatusFile, ReplacesAnExistingFileWhole) {
    orvik::testing::TemporaryFolder folder;
    const auto path = folder.file("status.json");
    // The temporary stream closes at the end of this statement, so all 500 bytes are on disk
    // before the write. The JSON has 55 characters; overwriting in place without truncating would
    // leave 445 of the old ones behind it.
    std::ofstream(path) << std::string(500, 'x');
    sim::SimDesktop desktop;
    desktop.setScreenCaptureGrant(sim::Grant{std::nullopt});
    auto platform = desktop.platform();
    EXPECT_TRUE(writePermissionStatus(path, platform));
    EXPECT_EQ(orvik::testing::readFile(path),
              R"({"accessibility":"granted","screenshots":"not-granted"})");
    // Nothing but the status file is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(
        info.st_mode & 0777, 0666 & ~[] {
            // The mask can only be read by setting it, so the next call puts it back. A mask of
            // 022 gives an expected mode of 0644.
            const mode_t mask = ::umask(0);
            ::umask(mask);
            return mask;
        }());
}

TEST(PermissionStatusFile, FailureIsDescribedAndLeavesNothingBehind) {
    orvik::testing::TemporaryFolder folder;
    EXPECT_NE(writeFileAtomically(folder.file("missing/status.json"), "{}"), std::nullopt);
    // The target is an existing directory, so the write fails at a path that does exist.
    const auto intoDirectory = writeFileAtomically(folder.path().string(), "{}");
    ASSERT_NE(intoDirectory, std::nullopt);
    EXPECT_NE(intoDirectory->find(folder.path().string()), std::string::npos) << *intoDirectory;
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

} // namespace
} // namespace orvik::app
