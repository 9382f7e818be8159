#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvik::app {

// The agent token named on the command line: the file after the first
// "--token-file" (searched in every position), read whole, as trimmed by
// agentTokenFromFileContent. Absent when there is no such option, no path
// after it, or the file cannot be read; the reason is not reported.
std::optional<std::string> readAgentToken(const std::vector<std::string>& arguments);

} // namespace orvik::app
