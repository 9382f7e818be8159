// One request line as a connection reads it: the UTF-8 check, the JSON text and
// the Request, then the answer the connection would write for it.
#include "fuzz_check.hpp"

#include "core/session/agent_session_authentication.hpp"
#include "core/text/utf8_validation.hpp"
#include "core/wire/request.hpp"
#include "core/wire/response.hpp"
#include "core/wire/serialize.hpp"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

using orvik::fuzz::require;
namespace core = orvik::core;

namespace {
constexpr std::string_view expectedToken = "fuzz-token";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    if (!core::isValidUTF8(line))
        return 0; // the connection ends here: nothing of the line is decoded
    const auto request = core::decodeRequest(line);
    if (!request)
        return 0; // dropped without an answer
    require(core::decodeRequest(line) == request, "decoding is deterministic");

    const bool tokenMatches = request->token && core::tokensMatch(expectedToken, *request->token);
    require(tokenMatches == (request->token == expectedToken), "token check is exact");
    const auto response = tokenMatches
                              ? core::successResponse(request->id, {{"method", request->method}})
                              : core::errorResponse(request->id, core::ErrorCode::permissionDenied,
                                                    "invalid computer-use agent token");
    const auto text = core::serializeResponse(response);
    require(text.has_value(), "every decoded request can be answered");
    require(text->find('\n') == std::string::npos, "the answer is one line");
    require(core::isValidUTF8(*text), "the answer is UTF-8");

    const auto reread = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    require(reread.is_object(), "the answer is a JSON object");
    require(reread["id"].is_number_integer() && reread["id"].get<std::int64_t>() == request->id,
            "the answer carries the request's id");
    if (tokenMatches)
        require(reread["result"]["method"] == request->method, "the method survives the answer");
    return 0;
}
