#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace orvik::core {

// An optional text for a result field: the text itself, or JSON null when it
// is absent (results write absent values as null rather than leaving the key
// out).
nlohmann::json jsonNullable(const std::optional<std::string>& value);

} // namespace orvik::core
