#pragma once

#include "platform/process_table.hpp"

namespace orvik::linux_desktop {

// The process table as /proc holds it (lowlevel/system/process_table.hpp).
// Each answer reads one small file; nothing is kept between calls.
class LinuxProcessTable final : public platform::ProcessTable {
  public:
    std::optional<std::string> commandLine(pid_t pid) override;
    std::optional<pid_t> parentProcessId(pid_t pid) override;
};

} // namespace orvik::linux_desktop
