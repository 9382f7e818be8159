/*
 * Builds the JSON that reports how an action was carried out and whether its effect was confirmed.
 * A verification object comes from verifiedAction or unverifiedAction, which differ just in the
 * state and the name of the detail key, and goes into actionMetadata. markWindowChanged works on
 * finished metadata, so it has to run after actionMetadata to see whether a verification is there.
 */
#include "core/actions/action_metadata.hpp"

#include "core/params/json_nullable.hpp"

#include <nlohmann/json.hpp>

namespace orvik::core {

namespace {

nlohmann::json verification(std::string_view state, std::string_view detailKey,
                            std::string_view detail, const std::optional<std::string>& expected,
                            const std::optional<std::string>& actualPreview) {
    // nlohmann::json turns a brace list into an object only when each entry is a pair that starts
    // with a string, so a new entry must keep this shape.
    return {{"state", state},
            {detailKey, detail},
            {"expected", jsonNullable(expected)},
            {"actualPreview", jsonNullable(actualPreview)}};
}

} // namespace

nlohmann::json actionMetadata(std::string_view path, const std::optional<std::string>& actionName,
                              const std::optional<std::string>& fallbackReason,
                              const std::optional<nlohmann::json>& verification) {
    nlohmann::json metadata = {{"path", path},
                               {"actionName", jsonNullable(actionName)},
                               {"fallbackReason", jsonNullable(fallbackReason)}};
    // The key is left out rather than set to null, because markWindowChanged tests with contains,
    // which also counts a null member as present.
    if (verification) {
        metadata["verification"] = *verification;
    }
    return metadata;
}

nlohmann::json unverifiedAction(std::string_view reason, const std::optional<std::string>& expected,
                                const std::optional<std::string>& actualPreview) {
    return verification("unverified", "reason", reason, expected, actualPreview);
}

nlohmann::json verifiedAction(std::string_view property, const std::optional<std::string>& expected,
                              const std::optional<std::string>& actualPreview) {
    return verification("verified", "property", property, expected, actualPreview);
}

void markWindowChanged(nlohmann::json& metadata) {
    if (!metadata.contains("verification")) {
        // This form carries no "expected" or "actualPreview" key, unlike the one unverifiedAction
        // builds.
        metadata["verification"] = {{"state", "unverified"}, {"reason", "window_changed"}};
    }
}

ProviderError elementNotInSnapshot(std::int64_t index, std::string_view appName) {
    return ProviderError::coded(
        ErrorCode::elementNotFound,
        "element " + std::to_string(index) + " is not in the current cached snapshot for " +
            std::string(appName) + "; run get-app-state again and use a fresh element index");
}

} // namespace orvik::core
