#include "linux/x11/linux_workspace.hpp"

#include "linux/process/application_identity.hpp"
#include "linux/process/proc_files.hpp"
#include "linux/process/url_opener.hpp"
#include "linux/x11/ewmh_names.hpp"
#include "linux/x11/window_facts.hpp"
#include "linux/x11/window_requests.hpp"

#include <algorithm>
#include <map>

namespace orvik::linux_desktop {

namespace {

bool holds(const std::vector<std::string>& atoms, const char* atom) {
    return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

// A window the user works with: a managed normal window or dialog (untyped
// managed windows are normal ones) that is not kept off the task bar.
bool isAppWindow(const StackedWindow& window) {
    const auto& types = window.facts.windowTypes;
    return window.managed &&
           (types.empty() || holds(types, x_atom::typeNormal) ||
            holds(types, x_atom::typeDialog)) &&
           !holds(window.facts.states, x_atom::stateSkipTaskbar);
}

struct Desktop {
    std::vector<StackedWindow> windows;
    std::optional<pid_t> activeOwner;
};

// The owner of the window with the input focus, for desktops without a window manager.
std::optional<pid_t> focusOwner(WindowServerConnection::Access& x) {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(x.display(), &focus, &revert);
    if (focus == None || focus == PointerRoot)
        return std::nullopt;
    auto facts = windowFacts(x, focus);
    return facts && facts->owner() ? std::optional<pid_t>(facts->owner()) : std::nullopt;
}

Desktop readDesktop(WindowServerConnection& connection) {
    auto x = connection.access();
    Desktop desktop;
    desktop.windows = stackedWindows(x);
    if (!windowManagerRuns(x)) {
        desktop.activeOwner = focusOwner(x);
    } else if (auto active = activeWindow(x)) {
        if (auto facts = windowFacts(x, *active); facts && facts->owner())
            desktop.activeOwner = facts->owner();
    }
    return desktop;
}

std::vector<const StackedWindow*> windowsOf(const Desktop& desktop, pid_t pid) {
    std::vector<const StackedWindow*> windows;
    for (const auto& window : desktop.windows)
        if (window.owner() == pid)
            windows.push_back(&window);
    return windows;
}

void vouchForIdentity(platform::RunningApplication& application) {
    application.identityVouched = application.bundleIdentifier &&
                                  desktopVouchesFor(application.pid, *application.bundleIdentifier);
}

platform::RunningApplication describe(pid_t pid, const std::string& accessibleName,
                                      const Desktop& desktop) {
    const auto windows = windowsOf(desktop, pid);
    platform::RunningApplication application;
    application.pid = pid;
    if (!accessibleName.empty())
        application.localizedName = accessibleName;
    for (const auto* window : windows) {
        if (!application.localizedName && !window->facts.wmClass.empty())
            application.localizedName = window->facts.wmClass;
        if (!application.bundleIdentifier && !window->gtkApplicationId.empty())
            application.bundleIdentifier = window->gtkApplicationId;
    }
    if (!application.localizedName)
        application.localizedName = processName(pid);
    if (!application.bundleIdentifier)
        application.bundleIdentifier = launchedDesktopFileId(pid);
    application.isTerminated = !processExists(pid);
    application.activationPolicy =
        std::any_of(windows.begin(), windows.end(),
                    [](const StackedWindow* window) { return isAppWindow(*window); })
            ? platform::ActivationPolicy::regular
            : platform::ActivationPolicy::accessory;
    application.isActive = desktop.activeOwner == pid;
    application.isAlive = processIsAlive(pid);
    vouchForIdentity(application);
    return application;
}

} // namespace

LinuxWorkspace::LinuxWorkspace(WindowServerConnection& connection, DesktopGeneration& generation,
                               AccessibleApplications applications,
                               ApplicationIdLookup applicationIdOf)
    : connection_(connection), generation_(generation), applications_(std::move(applications)),
      applicationIdOf_(std::move(applicationIdOf)) {}

std::vector<platform::RunningApplication> LinuxWorkspace::runningApplications() {
    const Desktop desktop = readDesktop(connection_);
    std::vector<std::pair<pid_t, std::string>> order;
    auto listed = [&](pid_t pid) {
        return std::any_of(order.begin(), order.end(),
                           [&](const auto& p) { return p.first == pid; });
    };
    if (applications_) {
        for (auto& application : applications_())
            if (application.pid > 0 && !listed(application.pid))
                order.emplace_back(application.pid, std::move(application.name));
    }
    for (const auto& window : desktop.windows)
        if (window.owner() > 0 && !listed(window.owner()))
            order.emplace_back(window.owner(), std::string());
    std::vector<platform::RunningApplication> applications;
    for (const auto& [pid, name] : order)
        applications.push_back(describe(pid, name, desktop));
    return applications;
}

// Also finds a process with neither a window nor an accessibility root when it
// has an identifier, so that it can be known by it.
std::optional<platform::RunningApplication> LinuxWorkspace::runningApplication(pid_t pid) {
    if (pid <= 0)
        return std::nullopt;
    for (auto& application : runningApplications())
        if (application.pid == pid)
            return application;
    if (!processExists(pid))
        return std::nullopt;
    auto application = describe(pid, {}, Desktop{});
    if (!application.bundleIdentifier && applicationIdOf_) {
        application.bundleIdentifier = applicationIdOf_(pid);
        vouchForIdentity(application);
    }
    if (!application.bundleIdentifier)
        return std::nullopt;
    return application;
}

std::optional<platform::RunningApplication> LinuxWorkspace::frontmostApplication() {
    const auto owner = readDesktop(connection_).activeOwner;
    return owner ? runningApplication(*owner) : std::nullopt;
}

bool LinuxWorkspace::unhide(pid_t pid) {
    auto x = connection_.access();
    bool any = false;
    for (const auto& window : stackedWindows(x)) {
        if (window.owner() != pid || !window.managed)
            continue;
        any = true;
        if (holds(window.facts.states, x_atom::stateHidden) && unhideWindow(x, window.facts.window))
            generation_.advance();
    }
    return any;
}

// The front window of the application (its topmost normal window or dialog,
// else its topmost window) comes forward; with allWindows its other windows
// are raised first, back to front, so that they keep their order behind it.
bool LinuxWorkspace::activate(pid_t pid, unsigned options) {
    auto x = connection_.access();
    std::vector<StackedWindow> windows = stackedWindows(x);
    std::erase_if(windows, [&](const StackedWindow& w) { return w.owner() != pid || !w.managed; });
    if (pid <= 0 || windows.empty())
        return false;
    auto front = std::find_if(windows.begin(), windows.end(), isAppWindow);
    if (front == windows.end())
        front = windows.begin();
    if (options & platform::activation_option::allWindows) {
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            if (&*it != &*front)
                raiseWindow(x, it->facts.window);
    }
    const bool sent = activateWindow(x, front->facts.window);
    generation_.advance();
    return sent;
}

bool LinuxWorkspace::openURL(const std::string& url) {
    return openUrlWithDesktop(url);
}

// No icon theme lookup: the icon only decorates the permission window.
platform::ImageRef LinuxWorkspace::iconForFile(const std::string&) {
    return nullptr;
}

std::string LinuxWorkspace::mainBundlePath() {
    return executableDirectory();
}

} // namespace orvik::linux_desktop
