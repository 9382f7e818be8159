/*
 * Checks what can be learnt about another process on Linux: its name, environment and life from
 * /proc, and the application id that a desktop file gives it. Most tests start a real /bin/sleep
 * child with a chosen environment and question it by pid. The pure string rules for ids are tested
 * from tables, and the last test builds a folder of desktop files to look programs up in.
 */
#include "linux/process/application_identity.hpp"
#include "linux/process/proc_files.hpp"
#include "linux/process/session_application_id.hpp"
#include "support/child_process.hpp"
#include "support/desktop_launch.hpp"
#include "support/executed_environment.hpp"
#include "support/scoped_variable.hpp"
#include "support/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace orvik::linux_desktop {
namespace {

// Starts a child that outlasts the assertions. A variable mapped to nullopt is one the child
// should not have, as against one that is set but empty.
std::unique_ptr<testing::ChildProcess>
sleeper(std::map<std::string, std::optional<std::string>> environment = {}) {
    auto child = std::make_unique<testing::ChildProcess>(
        "/bin/sleep", std::vector<std::string>{"30"}, testing::ChildOptions{environment});
    // Until a new process has executed its program, /proc can still show the environment it was
    // forked with, so a test that read too early would see the wrong variables.
    EXPECT_TRUE(testing::waitForExecutedEnvironment(child->pid()));
    return child;
}

TEST(DesktopFileId, IsTheDesktopFilesNameWithoutItsSuffix) {
    struct Case {
        std::string path;
        std::optional<std::string> id;
    };
    // Only the last ".desktop" is cut, so an id may itself end in that word. A file named just
    // ".desktop" would leave an empty id and gives none.
    const std::vector<Case> cases{
        {"/usr/share/applications/org.gtk.WidgetFactory.desktop", "org.gtk.WidgetFactory"},
        {"/x/app.orviktenzel.desktop.desktop", "app.orviktenzel.desktop"},
        {"relative.desktop", "relative"},
        {"/usr/share/applications/.desktop", std::nullopt},
        {"/usr/bin/program", std::nullopt},
        {"/usr/share/applications/", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(desktopFileId(c.path), c.id) << c.path;
}

TEST(ApplicationId, HasTwoOrMoreElementsOfNameCharacters) {
    // Each bad name breaks one rule: too few elements, an empty element at the start, middle or
    // end, an element starting with a digit, or a character such as a colon or space. The last is
    // 2 + 254 = 256 characters, one more than the 255 a D-Bus name may have.
    for (const auto& [name, valid] : std::vector<std::pair<std::string, bool>>{
             {"org.gtk.WidgetFactory", true},
             {"app.orviktenzel.desktop", true},
             {"a.b", true},
             {"org.example.my-app_2", true},
             {"single", false},
             {"", false},
             {".org.example", false},
             {"org..example", false},
             {"org.example.", false},
             {"org.2example", false},
             {":1.42", false},
             {"org.exa mple", false},
             {"a." + std::string(254, 'b'), false},
         })
        EXPECT_EQ(isApplicationId(name), valid) << name;
}

TEST(ProcFiles, ReadsAnotherProcessesEnvironmentByExactName) {
    // The first name is longer than the one asked for and begins with it, so a search by prefix
    // could return "/wrong.desktop".
    auto child = sleeper({{"GIO_LAUNCHED_DESKTOP_FILE_EXTRA", "/wrong.desktop"},
                          {"GIO_LAUNCHED_DESKTOP_FILE", "/a/b/app.example.Tool.desktop"},
                          {"ORVIK_EMPTY", ""},
                          {"ORVIK_WITH_EQUALS", "a=b=c"}});
    const pid_t pid = child->pid();
    EXPECT_EQ(environmentVariable(pid, "GIO_LAUNCHED_DESKTOP_FILE"),
              "/a/b/app.example.Tool.desktop");
    // Set but empty must differ from not set: the first gives "", the second nullopt.
    EXPECT_EQ(environmentVariable(pid, "ORVIK_EMPTY"), "");
    // The value begins after the first equals sign; later ones belong to it.
    EXPECT_EQ(environmentVariable(pid, "ORVIK_WITH_EQUALS"), "a=b=c");
    // The opposite prefix case: the name asked for is only the beginning of a variable that
    // exists.
    EXPECT_EQ(environmentVariable(pid, "GIO_LAUNCHED"), std::nullopt);
    EXPECT_EQ(environmentVariable(pid, "ORVIK_NOT_SET"), std::nullopt);
    EXPECT_EQ(environmentVariable(pid, ""), std::nullopt);
    EXPECT_EQ(processName(pid), "sleep");
}

// Only the process the launcher started carries the desktop file's id: its
// children inherit both variables, and a process naming another pid or none
// is not the launched one either.
TEST(LaunchedDesktopFileId, BelongsOnlyToTheLaunchedProcess) {
    const std::string desktopFile = "/a/b/app.example.Tool.desktop";
    auto launched = testing::launchFromDesktopFile(desktopFile, "/bin/sleep", {"30"});
    EXPECT_EQ(launchedDesktopFileId(launched->pid()), "app.example.Tool");

    const std::string launchedPid = std::to_string(launched->pid());
    // None of these is the sleeper's own pid: the launched process's, as an inherited copy would
    // be, an unset variable, a number with a letter after it, and an empty value.
    for (const std::optional<std::string>& named :
         {std::optional<std::string>(launchedPid), std::optional<std::string>(),
          std::optional<std::string>(launchedPid + "x"), std::optional<std::string>("")}) {
        auto other = sleeper(
            {{"GIO_LAUNCHED_DESKTOP_FILE", desktopFile}, {"GIO_LAUNCHED_DESKTOP_FILE_PID", named}});
        EXPECT_EQ(launchedDesktopFileId(other->pid()), std::nullopt) << named.value_or("(unset)");
    }
}

TEST(ProcFiles, AReapedProcessIsNeitherThereNorAlive) {
    auto child = sleeper();
    const pid_t pid = child->pid();
    EXPECT_TRUE(processExists(pid));
    EXPECT_TRUE(processIsAlive(pid));
    // Reaping matters: a child that is killed but not waited for stays in /proc as a zombie, so
    // processExists could still find it.
    child.reset(); // killed and reaped
    EXPECT_FALSE(processExists(pid));
    EXPECT_FALSE(processIsAlive(pid));
    EXPECT_EQ(processName(pid), std::nullopt);
    EXPECT_EQ(environmentVariable(pid, "PATH"), std::nullopt);
    // Calls such as kill() take 0 and -1 to mean groups of processes, so neither may pass for a
    // single one.
    for (pid_t invalid : {0, -1})
        EXPECT_FALSE(processExists(invalid) || processIsAlive(invalid) || processName(invalid));
}

TEST(ProcFiles, ExecutableDirectoryHoldsThisTest) {
    // The build has to define this macro as the folder in which the test program is placed.
    EXPECT_EQ(executableDirectory(), std::string(ORVIK_LINUX_TESTS_DIR));
}

// A process is vouched for as an application only by an installed desktop
// file of that id whose program is the process's executable: the id alone,
// or a desktop file of another program, does not do.
TEST(DesktopVouchesFor, TheInstalledDesktopFileMustStartTheProcesssExecutable) {
    testing::TemporaryFolder data;
    std::filesystem::create_directories(data.file("applications"));
    for (const auto& [id, exec] :
         std::vector<std::pair<std::string, std::string>>{{"org.example.Sleeper", "sleep 30"},
                                                          {"org.example.Absolute", "/bin/sleep 30"},
                                                          {"org.example.Other", "cat"}}) {
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before anything looks it up.
        std::ofstream(data.file("applications/" + id + ".desktop"))
            << "[Desktop Entry]\nType=Application\nName=" << id << "\nExec=" << exec << "\n";
    }
    const testing::ScopedVariable dataDirs("XDG_DATA_DIRS", data.path().string());
    // Points the user's own data folder at a path that was not created, so that desktop files on
    // the machine running the test cannot affect the result.
    const testing::ScopedVariable dataHome("XDG_DATA_HOME", data.file("nothing-here"));
    const auto child = sleeper();
    // The program may be a bare name, to be found through the search path, or an absolute path;
    // the argument 30 is no part of the comparison.
    EXPECT_TRUE(desktopVouchesFor(child->pid(), "org.example.Sleeper"));
    EXPECT_TRUE(desktopVouchesFor(child->pid(), "org.example.Absolute"));
    // Installed, but its program is cat, so the child running sleep does not match.
    EXPECT_FALSE(desktopVouchesFor(child->pid(), "org.example.Other"));
    EXPECT_FALSE(desktopVouchesFor(child->pid(), "org.example.NotInstalled"));
    // The right id with the wrong process: the test program is not sleep.
    EXPECT_FALSE(desktopVouchesFor(::getpid(), "org.example.Sleeper"));
}

} // namespace
} // namespace orvik::linux_desktop
