#include "snapshot/snapshot_json.hpp"

#include <nlohmann/json.hpp>

namespace orvik::keyboard {

namespace {

void putIfPresent(nlohmann::json& object, const char* key,
                  const std::optional<std::string>& value) {
    if (value) {
        object[key] = *value;
    }
}

nlohmann::json keyCharactersJson(const KeyCharacters& characters) {
    auto object = nlohmann::json::object();
    putIfPresent(object, "unmodified", characters.unmodified);
    putIfPresent(object, "shifted", characters.shifted);
    return object;
}

} // namespace

std::string snapshotJson(const KeyboardLayoutSnapshot& snapshot) {
    auto keyCharacters = nlohmann::json::object();
    for (const auto& [name, characters] : snapshot.keyCharacters) {
        keyCharacters[name] = keyCharactersJson(characters);
    }
    auto object = nlohmann::json::object();
    putIfPresent(object, "inputSourceId", snapshot.inputSourceId);
    putIfPresent(object, "layoutSourceId", snapshot.layoutSourceId);
    object["keyCharacters"] = std::move(keyCharacters);
    // Compact, UTF-8 kept as is (no \u escapes beyond the control characters JSON requires).
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
}

} // namespace orvik::keyboard
