#pragma once

#include "core/wire/error_code.hpp"
#include "core/wire/provider_error.hpp"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace orvik::core {

// How an action was carried out, as the "action" object of its answer:
// "path", "actionName" and "fallbackReason" (null when absent), and
// "verification" only when one is given.
nlohmann::json actionMetadata(std::string_view path, const std::optional<std::string>& actionName,
                              const std::optional<std::string>& fallbackReason,
                              const std::optional<nlohmann::json>& verification = std::nullopt);

// {"state": "unverified", "reason", "expected", "actualPreview"}; absent texts
// are null.
nlohmann::json unverifiedAction(std::string_view reason, const std::optional<std::string>& expected,
                                const std::optional<std::string>& actualPreview);

// {"state": "verified", "property", "expected", "actualPreview"}; absent texts
// are null.
nlohmann::json verifiedAction(std::string_view property, const std::optional<std::string>& expected,
                              const std::optional<std::string>& actualPreview);

// Marks the metadata as unverified because the answer shows another window
// than the one acted on, unless the action already set a verification.
void markWindowChanged(nlohmann::json& metadata);

// "element_not_found" for an index that the snapshot does not hold.
ProviderError elementNotInSnapshot(std::int64_t index, std::string_view appName);

} // namespace orvik::core
