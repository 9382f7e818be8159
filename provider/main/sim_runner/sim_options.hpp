#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <variant>
#include <vector>

namespace orvik::simexe {

inline constexpr const char* usage =
    "usage: orvik-computer-use-sim --scene FILE [--trust PID=BUNDLE_ID]... -- <provider arguments>";

// A real process that the simulated workspace lists as a running application.
struct TrustedProcess {
    pid_t pid = 0;
    std::string bundleIdentifier;
};

struct SimOptions {
    std::string scenePath;
    std::vector<TrustedProcess> trusted;
    std::vector<std::string> providerArguments;
};

struct HelpRequested {};

// The options, a request for help, or what is wrong with them.
using ParsedSimOptions = std::variant<SimOptions, HelpRequested, std::string>;

ParsedSimOptions parseSimOptions(const std::vector<std::string>& arguments);

} // namespace orvik::simexe
