/*
 * Runs the probe script once per request as a child process inside the desktop session and reads
 * its standard output as JSON. Reading and acting share one path, which throws std::runtime_error
 * when the script ends with a status other than 0, so a caller that polls an application still
 * starting up has to catch it.
 */
#include "e2e/atspi_probe.hpp"

#include "e2e/provider_session.hpp"
#include "support/child_process.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace orvik::e2e {

std::string AtspiProbe::run(const std::vector<std::string>& arguments) const {
    std::vector<std::string> all{ORVIK_ATSPI_PROBE, std::to_string(pid_)};
    all.insert(all.end(), arguments.begin(), arguments.end());
    // The system's Python carries pyatspi; another one on PATH may not.
    const auto done = testing::runToEnd(ORVIK_SYSTEM_PYTHON, all, insideSession(desktop_));
    if (done.status != 0)
        throw std::runtime_error("atspi_probe.py failed: " + done.err);
    return done.out;
}

nlohmann::json AtspiProbe::elements(const std::string& role) const {
    return nlohmann::json::parse(run({role}));
}

nlohmann::json AtspiProbe::enabledShowing(const std::string& role) const {
    auto all = elements(role);
    // The kept elements move up, so a position in this result is not the index that act takes,
    // which counts all elements of the role.
    nlohmann::json kept = nlohmann::json::array();
    for (auto& element : all)
        if (hasState(element, "enabled") && hasState(element, "showing"))
            kept.push_back(element);
    return kept;
}

void AtspiProbe::act(const std::string& role, std::size_t index, const std::string& command,
                     const std::string& argument) const {
    run({role, std::to_string(index), command, argument});
}

bool hasState(const nlohmann::json& element, const std::string& state) {
    const auto& states = element.at("states");
    return std::find(states.begin(), states.end(), state) != states.end();
}

} // namespace orvik::e2e
