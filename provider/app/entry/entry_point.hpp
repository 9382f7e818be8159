#pragma once

#include "app/provider_services.hpp"
#include "platform/platform.hpp"

#include <string>
#include <vector>

namespace orvik::app {

// The provider's one entry point. `arguments` are the process arguments
// without the program path; the first one selects the run mode. Answers the
// process's exit status: 0 when a mode ran to its end, 2 for usage and token
// errors, 13 for a start that is not the host's, 1 when the status file
// cannot be written. `services` go to the provider of agent mode.
int runProvider(const std::vector<std::string>& arguments, platform::Platform platform,
                ProviderServices services = {});

} // namespace orvik::app
