/*
 * Checks how the workspace lists, names, looks up and activates running applications, and how
 * application ids are found on the session bus. Each test builds its own workspace on the
 * desktop's connection and gives it the sources it needs: an accessibility list, a lookup of bus
 * ids, or neither. Expected values for windows come from xprop, while processes without a window
 * are started by the tests and live only as long as their handles. What other processes do in
 * their own time, such as taking a bus name or changing the active window, is polled for before it
 * is checked.
 */
#include "desktop/x_windows_fixture.hpp"
#include "linux/dbus/bus_connection.hpp"
#include "linux/process/proc_files.hpp"
#include "linux/process/session_application_id.hpp"
#include "linux/x11/linux_workspace.hpp"
#include "support/child_process.hpp"
#include "support/desktop_launch.hpp"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>

namespace orvik::linux_desktop {
namespace {

using desktop_test::eventually;

class WorkspaceOnDesktop : public XWindowsOnDesktop {
  protected:
    // Google Test creates a new fixture object for each test, so each starts with its own counter.
    // As a member it also outlives the workspaces, which are locals of the test bodies.
    DesktopGeneration generation;
};

// Returns a copy, so the answer stays valid when the list passed in is a temporary.
std::optional<platform::RunningApplication>
find(const std::vector<platform::RunningApplication>& applications, pid_t pid) {
    auto it = std::find_if(applications.begin(), applications.end(),
                           [&](const auto& application) { return application.pid == pid; });
    return it == applications.end() ? std::nullopt : std::optional(*it);
}

TEST_F(WorkspaceOnDesktop, ListsTheSessionApplicationsWithTheirIdentifiers) {
    LinuxWorkspace workspace(*connection, generation);
    const auto applications = workspace.runningApplications();
    const std::map<std::string, std::optional<std::string>> bundles{
        {"widget-factory", "org.gtk.WidgetFactory"},
        {"mousepad", "org.xfce.mousepad"},
        {"zenity", std::nullopt}};
    // Two steps: the root window names the active window, and that window names its process. The
    // whole list is kept, so if the active window states no pid the list is empty and no
    // application is expected to be active.
    const auto activeOwner = desktop_test::propertyNumbers(
        session, desktop_test::propertyNumbers(session, 0, "_NET_ACTIVE_WINDOW").at(0),
        "_NET_WM_PID");
    for (const auto& [application, bundle] : bundles) {
        SCOPED_TRACE(application);
        const pid_t pid = pids[application];
        auto found = find(applications, pid);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->bundleIdentifier, bundle);
        EXPECT_EQ(found->localizedName,
                  desktop_test::propertyStrings(session, windows[application], "WM_CLASS").at(1));
        EXPECT_EQ(found->activationPolicy, platform::ActivationPolicy::regular);
        EXPECT_FALSE(found->isTerminated);
        EXPECT_TRUE(found->isAlive);
        EXPECT_EQ(found->isActive, activeOwner == std::vector<std::uint32_t>{std::uint32_t(pid)});
        // Looking up a single pid must give the same record as the full listing, field for field.
        EXPECT_EQ(workspace.runningApplication(pid), found);
    }
}

TEST_F(WorkspaceOnDesktop, ActivateBringsTheApplicationToTheFront) {
    LinuxWorkspace workspace(*connection, generation);
    // Two applications are activated in turn so that at least one step is a real change: if zenity
    // is already in front at the start, mousepad is not.
    for (const char* application : {"zenity", "mousepad"}) {
        SCOPED_TRACE(application);
        const pid_t pid = pids[application];
        const auto before = generation.current();
        ASSERT_TRUE(workspace.activate(pid, platform::activation_option::allWindows));
        // The generation must have moved by the time activate returns, so that readings held for
        // the earlier generation are not used again.
        EXPECT_GT(generation.current(), before);
        // The window manager changes the active window in its own time, so this is polled. It must
        // have happened before the frontmost application is asked for, or the old one could be
        // returned.
        EXPECT_TRUE(eventually([&] {
            return desktop_test::propertyNumbers(session, 0, "_NET_ACTIVE_WINDOW") ==
                   std::vector<std::uint32_t>{windows[application]};
        }));
        const auto front = workspace.frontmostApplication();
        ASSERT_TRUE(front);
        EXPECT_EQ(front->pid, pid);
        EXPECT_TRUE(front->isActive);
    }
    // Pid 0 stands for no application, so activating it reports failure.
    EXPECT_FALSE(workspace.activate(0, 0));
    EXPECT_TRUE(workspace.unhide(pids["zenity"]));
}

// The accessibility registry's applications come first, in its order, even
// without a window; then the X clients.
TEST_F(WorkspaceOnDesktop, AccessibleApplicationsComeFirstAndAWindowlessOneIsAnAccessory) {
    testing::ChildProcess helper("/bin/sleep", {"30"});
    LinuxWorkspace workspace(*connection, generation, [&] {
        return std::vector<AccessibleApplication>{{helper.pid(), "Helper"},
                                                  {pids["mousepad"], "mousepad"}};
    });
    const auto applications = workspace.runningApplications();
    // The helper and the three applications with windows make at least four.
    ASSERT_GE(applications.size(), 4u);
    EXPECT_EQ(applications[0].pid, helper.pid());
    EXPECT_EQ(applications[0].localizedName, "Helper");
    EXPECT_EQ(applications[0].activationPolicy, platform::ActivationPolicy::accessory);
    EXPECT_EQ(applications[0].bundleIdentifier, std::nullopt);
    EXPECT_EQ(applications[1].pid, pids["mousepad"]);
    EXPECT_EQ(applications[1].localizedName, "mousepad");
    // Mousepad is known both from the accessibility list and from its X window, yet it must appear
    // once, under the name the accessibility list gives.
    EXPECT_EQ(std::count_if(applications.begin(), applications.end(),
                            [&](const auto& a) { return a.pid == pids["mousepad"]; }),
              1);
}

// A process launched from a desktop file is known by its id even with no
// window; once it has exited and been reaped it is gone.
TEST_F(WorkspaceOnDesktop, LaunchedDesktopFileNamesAWindowlessProcess) {
    LinuxWorkspace workspace(*connection, generation);
    auto helper = testing::launchFromDesktopFile(
        "/usr/share/applications/app.orviktenzel.desktop.desktop", "/bin/sleep", {"30"});
    const pid_t pid = helper->pid();
    const auto application = workspace.runningApplication(pid);
    ASSERT_TRUE(application);
    EXPECT_EQ(application->bundleIdentifier, "app.orviktenzel.desktop");
    // With no window and no accessible name, the name comes from the program being run.
    EXPECT_EQ(application->localizedName, "sleep");
    EXPECT_EQ(application->activationPolicy, platform::ActivationPolicy::accessory);
    EXPECT_TRUE(application->isAlive);
    // Such a process is found when asked for by pid, but the general listing leaves it out.
    EXPECT_FALSE(find(workspace.runningApplications(), pid));

    helper.reset(); // killed and reaped
    EXPECT_FALSE(workspace.runningApplication(pid));
    // The same program started without a desktop file is not an application, so it is the launch
    // that makes the difference and not the program.
    testing::ChildProcess plain("/bin/sleep", {"30"});
    EXPECT_FALSE(workspace.runningApplication(plain.pid()));
}

// Several processes are looked up from one look at the desktop: the
// accessibility registry is asked once, and each answer is the one
// runningApplication gives.
TEST_F(WorkspaceOnDesktop, SeveralProcessesAreLookedUpFromOneListing) {
    int registryReads = 0;
    LinuxWorkspace workspace(*connection, generation, [&] {
        ++registryReads;
        return std::vector<AccessibleApplication>{{pids["mousepad"], "mousepad"}};
    });
    auto launched = testing::launchFromDesktopFile(
        "/usr/share/applications/app.orviktenzel.desktop.desktop", "/bin/sleep", {"30"});
    testing::ChildProcess plain("/bin/sleep", {"30"});
    // Until the child has executed its program, /proc still shows this test's own environment
    // under the child's pid, and a lookup could judge it by that.
    ASSERT_TRUE(testing::waitForExecutedEnvironment(plain.pid()));
    // One pid of each kind: an X client, a desktop file launch, a plain process, no process at
    // all, and an accessible application. The answers keep this order and length, with an empty
    // place for each pid that is not an application, so found[2] and found[3] are empty.
    const std::vector<pid_t> asked{pids["zenity"], launched->pid(), plain.pid(), 0,
                                   pids["mousepad"]};
    const auto found = workspace.runningApplicationsOf(asked);
    // Checked before the loop below, whose single lookups may consult the registry again.
    EXPECT_EQ(registryReads, 1);
    ASSERT_EQ(found.size(), asked.size());
    EXPECT_EQ(found[1]->bundleIdentifier, "app.orviktenzel.desktop");
    EXPECT_FALSE(found[2]);
    EXPECT_FALSE(found[3]);
    EXPECT_EQ(found[4]->localizedName, "mousepad");
    for (std::size_t i = 0; i < asked.size(); ++i)
        EXPECT_EQ(found[i], workspace.runningApplication(asked[i])) << asked[i];
}

// A Gio application holding `id` on the session bus, with no window.
testing::ChildProcess windowlessApplication(const std::string& bus, const std::string& id) {
    // The hold taken on activation keeps the application running although it has no window;
    // without it `run` would return and the id would leave the bus. The id reaches the script as
    // an argument but is not passed on to `run`, which would otherwise treat it as a command line.
    // The name is taken only once Python has started, so callers must poll for it.
    return testing::ChildProcess("/usr/bin/python3",
                                 {"-c",
                                  "import sys\n"
                                  "from gi.repository import Gio\n"
                                  "app = Gio.Application(application_id=sys.argv[1])\n"
                                  "app.connect('activate', lambda a: a.hold())\n"
                                  "app.run([])\n",
                                  id},
                                 {.environment = {{"DBUS_SESSION_BUS_ADDRESS", bus}}});
}

// A windowless GTK application is known by the id it holds on the session
// bus; a process holding none is not an application.
TEST_F(WorkspaceOnDesktop, ApplicationIdOnTheSessionBusNamesAWindowlessProcess) {
    // Declared before the workspace because the workspace's lookup refers to it, and locals are
    // destroyed in reverse order.
    SessionBusApplicationIds applicationIds(session.variable("DBUS_SESSION_BUS_ADDRESS"));
    LinuxWorkspace workspace(*connection, generation, {},
                             [&](pid_t pid) { return applicationIds.applicationIdOf(pid); });
    auto application = windowlessApplication(session.variable("DBUS_SESSION_BUS_ADDRESS"),
                                             "app.orviktenzel.desktop");
    ASSERT_TRUE(
        eventually([&] { return workspace.runningApplication(application.pid()).has_value(); }));
    const auto found = workspace.runningApplication(application.pid());
    EXPECT_EQ(found->bundleIdentifier, "app.orviktenzel.desktop");
    EXPECT_EQ(found->activationPolicy, platform::ActivationPolicy::accessory);

    testing::ChildProcess plain("/bin/sleep", {"30"});
    ASSERT_TRUE(testing::waitForExecutedEnvironment(plain.pid()));
    EXPECT_FALSE(workspace.runningApplication(plain.pid()));
}

// The serial of the next connection the session bus admits: unique names are
// ":1.N" with N counting every connection made to the bus.
unsigned long nextConnectionSerial(const std::string& bus) {
    // Connecting is the only way to learn the number, so the probe uses one up and returns its
    // own: ":1.42" gives 42. Two calls with nothing connecting in between therefore differ by 1,
    // not 0.
    std::string error;
    const ConnectionPtr probe = openBus(bus, error);
    if (!probe)
        throw std::runtime_error("cannot reach the session bus: " + error);
    const std::string name = dbus_bus_get_unique_name(probe.get());
    return std::stoul(name.substr(name.find('.') + 1));
}

// Lookups from several threads at once share one connection to the bus, and
// each finds the application.
TEST_F(WorkspaceOnDesktop, SessionBusLookupsShareOneConnectionAcrossThreads) {
    const std::string bus = session.variable("DBUS_SESSION_BUS_ADDRESS");
    auto application = windowlessApplication(bus, "app.orviktenzel.lookups");
    SessionBusApplicationIds applicationIds(bus);
    // Waits until the application holds its name. These lookups come before the first probe, so
    // the connections made by the application and by the lookup object up to here are not counted.
    ASSERT_TRUE(
        eventually([&] { return applicationIds.applicationIdOf(application.pid()).has_value(); }));
    constexpr int threads = 4;
    constexpr int lookupsPerThread = 10;
    const auto before = nextConnectionSerial(bus);
    std::atomic<int> found{0};
    std::vector<std::thread> lookups;
    for (int t = 0; t < threads; ++t)
        lookups.emplace_back([&] {
            // The threads only count their successes, and the check is made after they have been
            // joined. Four threads with ten lookups each must reach 40, so a single failed lookup
            // shows.
            for (int i = 0; i < lookupsPerThread; ++i)
                if (applicationIds.applicationIdOf(application.pid()) == "app.orviktenzel.lookups")
                    ++found;
        });
    for (auto& thread : lookups)
        thread.join();
    EXPECT_EQ(found, threads * lookupsPerThread);
    // Only the probes connected meanwhile, and whatever else the desktop
    // started; a connection per lookup would add forty.
    EXPECT_LT(nextConnectionSerial(bus) - before, 10u);
}

TEST_F(WorkspaceOnDesktop, MainBundlePathIsTheExecutablesDirectory) {
    LinuxWorkspace workspace(*connection, generation);
    EXPECT_EQ(workspace.mainBundlePath(), std::string(ORVIK_DESKTOP_TEST_DIR));
    EXPECT_EQ(workspace.iconForFile("/"), nullptr);
}

} // namespace
} // namespace orvik::linux_desktop
