#include "lowlevel/system/process_table.hpp"
#include "sim/services.hpp"
#include "sim/state.hpp"

namespace orvik::sim {

std::optional<SimProcess> SimProcessTable::declared(pid_t pid) const {
    std::lock_guard lock(desktop_.mutex_);
    const auto& processes = desktop_.state_->processes;
    const auto process = processes.find(pid);
    return process == processes.end() ? std::nullopt : std::optional(process->second);
}

std::optional<std::string> SimProcessTable::commandLine(pid_t pid) {
    if (auto process = declared(pid))
        return process->commandLine;
    return lowlevel::processCommandLine(pid);
}

std::optional<pid_t> SimProcessTable::parentProcessId(pid_t pid) {
    if (auto process = declared(pid))
        return process->parent;
    return lowlevel::processParentId(pid);
}

} // namespace orvik::sim
