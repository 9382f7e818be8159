#include "app/entry/token_file.hpp"

#include "core/session/agent_token.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace orvik::app {

std::optional<std::string> readAgentToken(const std::vector<std::string>& arguments) {
    const auto option = std::find(arguments.begin(), arguments.end(), "--token-file");
    if (option == arguments.end() || std::next(option) == arguments.end())
        return std::nullopt;
    std::ifstream file(*std::next(option), std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad())
        return std::nullopt;
    return core::agentTokenFromFileContent(content.str());
}

} // namespace orvik::app
