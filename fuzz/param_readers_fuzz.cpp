// The readers of request parameters and the decoders of action requests, on
// parameter maps decoded from JSON.
#include "fuzz_check.hpp"

#include "core/params/json_nullable.hpp"
#include "core/params/required.hpp"
#include "core/params/snapshot_scope.hpp"
#include "core/params/window_target.hpp"
#include "core/requests/action_requests.hpp"
#include "core/wire/provider_error.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

using orvik::fuzz::require;
namespace core = orvik::core;

namespace {

// Runs one reader; a failure must be one of the readers' own refusals.
template <typename Read>
auto attempt(Read read, const std::string& key) -> std::optional<decltype(read())> {
    // Only the readers' own error type is caught. Any other exception leaves this function
    // uncaught and ends the run as a finding.
    try {
        return read();
    } catch (const core::ProviderError& error) {
        require(error.code() == core::ErrorCode::invalidArgument,
                "readers refuse with invalid_argument");
        // For the key "x" the two accepted texts are "missing x" and "x is out of range", so a
        // reader that reports another key's name fails here.
        require(error.message() == "missing " + key || error.message() == key + " is out of range",
                "readers refuse with their own messages");
        return std::nullopt;
    }
}

void readKey(const core::Params& params, const std::string& key) {
    // Each reader gets its own attempt, so a refusal by one does not keep the others from running
    // on the same key.
    const auto text = attempt([&] { return core::requiredString(params, key).orThrow(); }, key);
    require(!text || !text->empty(), "a required string is never empty");

    const auto number = attempt([&] { return core::requiredNumber(params, key).orThrow(); }, key);
    require(!number || std::isfinite(*number), "a required number is finite");

    // Truncation goes toward zero: 3.7 must read as 3 and -3.7 as -3. An integer also implies that
    // the number reader accepted the same key.
    const auto integer = attempt([&] { return core::requiredInteger(params, key).orThrow(); }, key);
    if (integer)
        require(number && static_cast<double>(*integer) == std::trunc(*number),
                "a required integer is the number truncated");

    // The result is two optionals deep: the outer one is empty when the reader refused, the inner
    // one when it succeeded without a value. The check below runs in one direction only, because
    // the optional reader may succeed where the required one refuses.
    const auto optional =
        attempt([&] { return core::optionalInteger(params, key).orThrow(); }, key);
    if (integer)
        require(optional && *optional == *integer, "optional and required integers agree");

    if (optional && *optional)
        require(core::snapshotWindowIndexKey(key, **optional)
                    .ends_with("#windowIndex:" + std::to_string(**optional)),
                "the window-index key ends with the index");

    require(core::jsonNullable(text) == (text ? nlohmann::json(*text) : nlohmann::json()),
            "nullable text is the text or null");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    // A failed parse gives a discarded value, which is not an object either, so this one test
    // covers both broken text and other JSON kinds.
    if (!json.is_object())
        return 0;
    // Decoding gives nothing when the JSON is nested beyond the depth limit. The map below is a
    // reference into this result, which therefore has to outlive every use of it.
    const auto decoded = core::decodeJSONValue(json);
    if (!decoded)
        return 0;
    const auto& params = *decoded->get<core::Params>();

    // The fixed names are read even when the input lacks them, which exercises the missing-key
    // path. A name that is also in the map is simply read twice.
    std::vector<std::string> keys{"app", "x", "elementIndex", "windowId", "windowIndex"};
    for (const auto& [key, value] : params)
        keys.push_back(key);
    for (const auto& key : keys)
        readKey(params, key);

    const auto windowId = attempt([&] { return core::requestedWindowId(params); }, "windowId");
    require(!windowId || !*windowId || params.count("windowId"), "a window id comes from its key");
    const auto windowIndex =
        attempt([&] { return core::requestedWindowIndex(params); }, "windowIndex");
    require(!windowIndex || !*windowIndex || **windowIndex >= 0,
            "a window index is never negative");

    // An action's own arguments are refused only where the action needs them,
    // after the checks before them: decoding them never fails.
    core::decodeRequestedElements(params);
    // These calls stand outside attempt, so even a ProviderError would escape and stop the run.
    // Their results are dropped because only the absence of a failure is checked.
    core::decodeClickRequest(params);
    core::decodeSecondaryActionRequest(params);
    core::decodeSetValueRequest(params);
    core::decodeTextRequest(params);
    core::decodePressKeyRequest(params);
    core::decodeHotkeyRequest(params);
    core::decodeScrollRequest(params);
    core::decodeDragRequest(params);

    const auto scope = core::snapshotNamespace(params);
    require(scope == "default" || scope.starts_with("session:") || scope.starts_with("worktree:"),
            "the namespace has one of its three forms");
    return 0;
}
