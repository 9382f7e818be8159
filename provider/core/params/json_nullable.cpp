#include "core/params/json_nullable.hpp"

#include <nlohmann/json.hpp>

namespace orvik::core {

nlohmann::json jsonNullable(const std::optional<std::string>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

} // namespace orvik::core
