#pragma once

#include "core/wire/json_value.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvik::core {

// One decoded request line.
struct Request {
    std::int64_t id = 0;
    std::string method;
    std::optional<Params> params;     // absent or JSON null: no parameters
    std::optional<std::string> token; // absent or JSON null: no token

    bool operator==(const Request&) const = default;
};

// Decodes one request line (without its line feed). Returns nullopt when the
// line is not a single JSON object (an empty line, trailing text after the
// object, a list, a NUL byte anywhere, ...), when "id" is not a number with
// an integral value in the signed 64-bit range, when "method" is not a
// string, when "params" is neither absent, null nor an object (or nests
// deeper than maxJSONNestingDepth), or when "token" is neither absent, null
// nor a string. Other keys are ignored. Of duplicate keys the last one wins.
//
// "id" is judged by its literal, exactly: 1.0 and 1e2 are accepted, 1.5,
// 9223372036854775808 and -9223372036854775809 are not, whatever double
// they would round to.
std::optional<Request> decodeRequest(std::string_view line);

// A request line decoded as far as the token and peer checks need: the line
// passes or fails exactly as with decodeRequest, but its parameters are only
// checked, never built, so decoding costs no more memory than the line's own
// strings whatever the parameters hold.
struct RequestHead {
    std::int64_t id = 0;
    std::string method;
    std::optional<std::string> token;

    bool operator==(const RequestHead&) const = default;
};
std::optional<RequestHead> decodeRequestHead(std::string_view line);

} // namespace orvik::core
