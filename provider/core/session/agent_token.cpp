#include "core/session/agent_token.hpp"

#include "core/text/unicode_whitespace.hpp"
#include "core/text/utf8_validation.hpp"

namespace orvik::core {

std::optional<std::string> agentTokenFromFileContent(std::string_view content) {
    if (!isValidUTF8(content))
        return std::nullopt;
    auto token = trimUnicodeWhitespace(content);
    if (token.empty())
        return std::nullopt;
    return std::string(token);
}

} // namespace orvik::core
