#pragma once

#include "core/wire/error_code.hpp"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace orvik::core {

// The response envelope: {"id": id, "ok": true, "result": result}.
nlohmann::json successResponse(std::int64_t id, nlohmann::json result);

// The response envelope: {"id": id, "ok": false, "error": {"code", "message"}}.
nlohmann::json errorResponse(std::int64_t id, ErrorCode code, std::string_view message);

} // namespace orvik::core
