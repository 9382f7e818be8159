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

// The owner of `window`: known already when it is one of the windows read,
// else asked of X.
std::optional<pid_t> ownerOf(WindowServerConnection::Access& x,
                             const std::vector<StackedWindow>& windows, Window window) {
    const auto known = std::find_if(windows.begin(), windows.end(), [window](const auto& read) {
        return read.facts.window == window;
    });
    pid_t owner = 0;
    if (known != windows.end())
        owner = known->owner();
    else if (auto facts = windowFacts(x, window))
        owner = facts->owner();
    return owner ? std::optional(owner) : std::nullopt;
}

// The owner of the window with the input focus, for desktops without a window manager.
std::optional<pid_t> focusOwner(WindowServerConnection::Access& x,
                                const std::vector<StackedWindow>& windows) {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(x.display(), &focus, &revert);
    if (focus == None || focus == PointerRoot)
        return std::nullopt;
    return ownerOf(x, windows, focus);
}

Desktop readDesktop(WindowServerConnection& connection) {
    auto x = connection.access();
    Desktop desktop;
    desktop.windows = stackedWindows(x);
    if (!windowManagerRuns(x))
        desktop.activeOwner = focusOwner(x, desktop.windows);
    else if (auto active = activeWindow(x))
        desktop.activeOwner = ownerOf(x, desktop.windows, *active);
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

// The running applications' processes in the workspace's order, each with the
// name the accessibility registry gives it, and the desktop they were read from.
struct ApplicationListing {
    Desktop desktop;
    std::vector<std::pair<pid_t, std::string>> order;

    const std::string* nameOf(pid_t pid) const {
        const auto entry = std::find_if(order.begin(), order.end(),
                                        [pid](const auto& listed) { return listed.first == pid; });
        return entry == order.end() ? nullptr : &entry->second;
    }
};

// One look at the desktop: the registry's applications, then the owners of
// the other windows.
ApplicationListing listApplications(WindowServerConnection& connection,
                                    const AccessibleApplications& applications) {
    ApplicationListing listing{readDesktop(connection), {}};
    if (applications) {
        for (auto& application : applications())
            if (application.pid > 0 && !listing.nameOf(application.pid))
                listing.order.emplace_back(application.pid, std::move(application.name));
    }
    for (const auto& window : listing.desktop.windows)
        if (window.owner() > 0 && !listing.nameOf(window.owner()))
            listing.order.emplace_back(window.owner(), std::string());
    return listing;
}

// Also finds a process with neither a window nor an accessibility root when it
// has an identifier, so that it can be known by it.
std::optional<platform::RunningApplication>
lookUpApplication(pid_t pid, const ApplicationListing& listing,
                  const ApplicationIdLookup& applicationIdOf) {
    if (pid <= 0)
        return std::nullopt;
    if (const auto* name = listing.nameOf(pid))
        return describe(pid, *name, listing.desktop);
    if (!processExists(pid))
        return std::nullopt;
    auto application = describe(pid, {}, Desktop{});
    if (!application.bundleIdentifier && applicationIdOf) {
        application.bundleIdentifier = applicationIdOf(pid);
        vouchForIdentity(application);
    }
    if (!application.bundleIdentifier)
        return std::nullopt;
    return application;
}

} // namespace

LinuxWorkspace::LinuxWorkspace(WindowServerConnection& connection, DesktopGeneration& generation,
                               AccessibleApplications applications,
                               ApplicationIdLookup applicationIdOf)
    : connection_(connection), generation_(generation), applications_(std::move(applications)),
      applicationIdOf_(std::move(applicationIdOf)) {}

std::vector<platform::RunningApplication> LinuxWorkspace::runningApplications() {
    const ApplicationListing listing = listApplications(connection_, applications_);
    std::vector<platform::RunningApplication> applications;
    for (const auto& [pid, name] : listing.order)
        applications.push_back(describe(pid, name, listing.desktop));
    return applications;
}

std::optional<platform::RunningApplication> LinuxWorkspace::runningApplication(pid_t pid) {
    return runningApplicationsOf({pid}).front();
}

// Only the applications asked about are described: describing reads each
// one's /proc files and desktop file.
std::vector<std::optional<platform::RunningApplication>>
LinuxWorkspace::runningApplicationsOf(const std::vector<pid_t>& pids) {
    const bool anyProcess =
        std::any_of(pids.begin(), pids.end(), [](pid_t pid) { return pid > 0; });
    const ApplicationListing listing =
        anyProcess ? listApplications(connection_, applications_) : ApplicationListing{};
    std::vector<std::optional<platform::RunningApplication>> found;
    for (const pid_t pid : pids)
        found.push_back(lookUpApplication(pid, listing, applicationIdOf_));
    return found;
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
