#include "snapshot/read_stable_snapshot.hpp"

#include "snapshot/dom_key_codes.hpp"
#include "snapshot/translated_character.hpp"

namespace orvik::keyboard {

namespace {

struct SourceIdentifiers {
    std::optional<std::string> inputSourceId;
    std::optional<std::string> layoutSourceId;

    // Exact equality; two absent identifiers are equal, absent never equals present.
    friend bool operator==(const SourceIdentifiers&, const SourceIdentifiers&) = default;
};

std::optional<std::string> identifierOf(const std::shared_ptr<const InputSource>& source) {
    return source ? source->identifier() : std::nullopt;
}

SourceIdentifiers currentIdentifiers(TextInputSources& sources) {
    const auto inputSource = sources.currentKeyboardInputSource();
    const auto layoutSource = sources.currentKeyboardLayoutInputSource();
    return {identifierOf(inputSource), identifierOf(layoutSource)};
}

std::map<std::string, KeyCharacters> readKeyCharacters(TextInputSources& sources,
                                                       const KeyLayoutData& layout) {
    std::map<std::string, KeyCharacters> keyCharacters;
    for (const auto& [name, code] : domKeyCodes) {
        keyCharacters[std::string(name)] = KeyCharacters{
            .unmodified =
                translatedCharacter(layout, sources.keyboardType(), code, modifier_keys::none),
            .shifted =
                translatedCharacter(layout, sources.keyboardType(), code, modifier_keys::shift),
        };
    }
    return keyCharacters;
}

} // namespace

std::optional<KeyboardLayoutSnapshot> readStableSnapshot(TextInputSources& sources) {
    const auto inputSource = sources.currentKeyboardInputSource();
    const auto layoutSource = sources.currentKeyboardLayoutInputSource();

    KeyboardLayoutSnapshot snapshot{.inputSourceId = identifierOf(inputSource),
                                    .layoutSourceId = identifierOf(layoutSource),
                                    .keyCharacters = {}};
    if (layoutSource) {
        if (const auto layout = layoutSource->unicodeKeyLayoutData()) {
            snapshot.keyCharacters = readKeyCharacters(sources, *layout);
        }
    }

    const SourceIdentifiers first{snapshot.inputSourceId, snapshot.layoutSourceId};
    if (currentIdentifiers(sources) != first) {
        return std::nullopt;
    }
    return snapshot;
}

} // namespace orvik::keyboard
