#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvik::core {

// The agent token held by a token file's content: the text with white space
// and line breaks removed at both ends. Absent when the content is not valid
// UTF-8 or nothing is left after trimming.
std::optional<std::string> agentTokenFromFileContent(std::string_view content);

} // namespace orvik::core
