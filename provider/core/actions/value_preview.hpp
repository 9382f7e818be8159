#pragma once

#include <string>
#include <string_view>

namespace orvik::core {

// What a secure text field shows instead of its value, in the outline and in
// the previews of action answers: a password never travels back to the agent.
inline constexpr std::string_view redactionMark = "[redacted]";

// A text value as an action answer previews it: line feeds and carriage
// returns become spaces, and a text of more than 120 characters (user-perceived
// characters) is cut to its first 120 followed by "...".
std::string textPreview(std::string_view value);

// The preview an answer may show of an element's value: the redaction mark
// for a secure text field, the preview otherwise.
std::string shownPreview(std::string_view value, bool secureText);

} // namespace orvik::core
