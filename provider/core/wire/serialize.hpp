#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace orvik::core {

// Serializes a response as one compact line of JSON, without the final line
// feed (the caller writes it): no added whitespace, "/" not escaped, non-ASCII
// text written as UTF-8, integers as integers.
//
// Returns nullopt when the value holds anything JSON cannot represent: a NaN
// or infinite number anywhere (which would otherwise come out as null), or a
// binary or discarded value. Such a response is not written at all.
//
// Text that is not valid UTF-8 has each invalid sequence replaced by U+FFFD
// rather than refusing the response, so the client still gets its answer and
// the line stays valid UTF-8.
std::optional<std::string> serializeResponse(const nlohmann::json& response);

} // namespace orvik::core
