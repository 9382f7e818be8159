#include "core/wire/response.hpp"

#include <nlohmann/json.hpp>
#include <utility>

namespace orvik::core {

nlohmann::json successResponse(std::int64_t id, nlohmann::json result) {
    return {{"id", id}, {"ok", true}, {"result", std::move(result)}};
}

nlohmann::json errorResponse(std::int64_t id, ErrorCode code, std::string_view message) {
    return {{"id", id}, {"ok", false}, {"error", {{"code", wireText(code)}, {"message", message}}}};
}

} // namespace orvik::core
