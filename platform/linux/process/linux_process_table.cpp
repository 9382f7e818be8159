/*
 * Forwards both process queries to the lowlevel helpers and returns their answers unchanged, an
 * absent one included.
 */
#include "linux/process/linux_process_table.hpp"

#include "lowlevel/system/process_table.hpp"

namespace orvik::linux_desktop {

std::optional<std::string> LinuxProcessTable::commandLine(pid_t pid) {
    return lowlevel::processCommandLine(pid);
}

std::optional<pid_t> LinuxProcessTable::parentProcessId(pid_t pid) {
    return lowlevel::processParentId(pid);
}

} // namespace orvik::linux_desktop
