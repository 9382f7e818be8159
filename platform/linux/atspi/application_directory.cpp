/*
 * Maps processes to accessibility bus names and back, and caches each application's name and
 * toolkit. Lookups try the member maps first; a miss on a pid, like every listing, goes through
 * refresh, which walks the registry's children and resolves each with pidOf. The name and toolkit
 * caches fill on demand, and refresh prunes them to the applications it found.
 */
#include "linux/atspi/application_directory.hpp"

namespace orvik::linux_desktop {

std::optional<std::string> ApplicationDirectory::busNameOf(AccessibilityBus& bus, pid_t pid) {
    if (auto it = busNames_.find(pid); it != busNames_.end()) {
        return it->second;
    }
    refresh(bus);
    if (auto it = busNames_.find(pid); it != busNames_.end()) {
        return it->second;
    }
    return std::nullopt;
}

pid_t ApplicationDirectory::pidOf(AccessibilityBus& bus, const std::string& busName) {
    if (auto it = pids_.find(busName); it != pids_.end()) {
        return it->second;
    }
    const auto answer = processId(bus, busName);
    if (!answer.succeeded()) {
        // The failure is not stored, so the next lookup asks the bus again; refresh leaves out an
        // application whose pid is zero.
        return 0;
    }
    const auto pid = static_cast<pid_t>(*answer.value());
    pids_[busName] = pid;
    return pid;
}

std::vector<AccessibleApplication> ApplicationDirectory::applications(AccessibilityBus& bus) {
    std::vector<AccessibleApplication> listed;
    for (const auto& busName : refresh(bus)) {
        // Each name refresh returns has just been stored in pids_, so the subscript inserts
        // nothing.
        const pid_t pid = pids_[busName];
        auto known = names_.find(busName);
        if (known == names_.end()) {
            // A name that cannot be read now is asked again next time.
            const auto answer = name(bus, applicationRoot(busName));
            if (!answer.succeeded()) {
                listed.push_back({pid, {}});
                continue;
            }
            known = names_.emplace(busName, *answer.value()).first;
        }
        listed.push_back({pid, known->second});
    }
    return listed;
}

const Toolkit& ApplicationDirectory::toolkitOf(AccessibilityBus& bus, const std::string& busName) {
    if (auto known = toolkits_.find(busName); known != toolkits_.end()) {
        return known->second;
    }
    const auto root = applicationRoot(busName);
    const auto ask = [&](const char* name) {
        auto answer = property<std::string>(bus, root, atspi_name::applicationInterface, name);
        return answer.succeeded() ? *std::move(answer).value() : std::string();
    };
    Toolkit toolkit{.name = ask(atspi_name::toolkitNameProperty),
                    .version = ask(atspi_name::versionProperty)};
    // Empty answers are cached as well. The returned reference points into the map and holds until
    // a refresh drops the entry.
    return toolkits_.emplace(busName, std::move(toolkit)).first->second;
}

std::vector<std::string> ApplicationDirectory::refresh(AccessibilityBus& bus) {
    const auto applications = children(bus, registryRoot());
    if (!applications.succeeded()) {
        // The maps stay as they were, so a registry that does not answer erases nothing already
        // known.
        return {};
    }
    // Rebuilt whole, so that applications that left are forgotten.
    std::map<pid_t, std::string> busNames;
    std::map<std::string, pid_t> pids;
    std::vector<std::string> order;
    for (const auto& application : *applications.value()) {
        if (const pid_t pid = pidOf(bus, application.busName); pid > 0) {
            // With two connections from one process the later one wins here, while both stay in
            // pids and in the order.
            busNames[pid] = application.busName;
            pids[application.busName] = pid;
            order.push_back(application.busName);
        }
    }
    busNames_ = std::move(busNames);
    pids_ = std::move(pids);
    // Must follow the move into pids_, as both predicates test against the new set.
    std::erase_if(names_, [&](const auto& entry) { return !pids_.contains(entry.first); });
    std::erase_if(toolkits_, [&](const auto& entry) { return !pids_.contains(entry.first); });
    return order;
}

} // namespace orvik::linux_desktop
