#include "core/wire/serialize.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace orvik::core {

namespace {

bool isRepresentable(const nlohmann::json& value) {
    using Type = nlohmann::json::value_t;
    switch (value.type()) {
    case Type::number_float:
        return std::isfinite(value.get<double>());
    case Type::array:
    case Type::object:
        return std::all_of(value.begin(), value.end(), isRepresentable);
    case Type::binary:
    case Type::discarded:
        return false;
    default:
        return true;
    }
}

} // namespace

std::optional<std::string> serializeResponse(const nlohmann::json& response) {
    if (!isRepresentable(response)) {
        return std::nullopt;
    }
    return response.dump(/*indent=*/-1, /*indent_char=*/' ', /*ensure_ascii=*/false,
                         nlohmann::json::error_handler_t::replace);
}

} // namespace orvik::core
