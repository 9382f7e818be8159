/*
 * Translates textual key descriptions into key codes, modifiers and ordered keyboard events. A
 * chord goes through parseChord, which asks KeyModifier::named first and the table from codes
 * second, and the result feeds strokes. parseModifiers and isSelectAllHotkey use the same splitter
 * with rules of their own: the former refuses empty pieces, the latter drops them and compares
 * names without consulting the table. Bad input surfaces as a thrown error from parseChord but as
 * a returned one from parseModifiers.
 */
#include "core/input/key_map.hpp"

#include "common/input_codes.hpp"
#include "core/text/unicode_text.hpp"
#include "core/text/unicode_whitespace.hpp"
#include "core/wire/provider_error.hpp"

#include <algorithm>
#include <array>

namespace orvik::core::KeyMap {

namespace {

// The pieces of `text` between `separator` characters, empty ones included:
// "" gives one empty piece and "a+" gives "a" and "".
std::vector<std::string_view> pieces(std::string_view text, char separator) {
    // The pieces are views into `text`, so its characters must outlive the result and stay
    // unmodified.
    std::vector<std::string_view> result;
    std::size_t start = 0;
    for (std::size_t found; (found = text.find(separator, start)) != std::string_view::npos;
         start = found + 1) {
        result.push_back(text.substr(start, found - start));
    }
    result.push_back(text.substr(start));
    return result;
}

ProviderError invalidArgument(std::string message) {
    return ProviderError::coded(ErrorCode::invalidArgument, std::move(message));
}

} // namespace

const std::map<std::string, std::uint16_t, std::less<>>& codes() {
    namespace vk = virtual_key;
    // A function-local static is initialised once even when first calls run concurrently, and
    // every call returns the same map, so iterators from separate calls can be compared.
    static const std::map<std::string, std::uint16_t, std::less<>> table{
        {"a", vk::a},
        {"s", vk::s},
        {"d", vk::d},
        {"f", vk::f},
        {"h", vk::h},
        {"g", vk::g},
        {"z", vk::z},
        {"x", vk::x},
        {"c", vk::c},
        {"v", vk::v},
        {"b", vk::b},
        {"q", vk::q},
        {"w", vk::w},
        {"e", vk::e},
        {"r", vk::r},
        {"y", vk::y},
        {"t", vk::t},
        {"o", vk::o},
        {"u", vk::u},
        {"i", vk::i},
        {"p", vk::p},
        {"l", vk::l},
        {"j", vk::j},
        {"k", vk::k},
        {"n", vk::n},
        {"m", vk::m},
        {"1", vk::digit1},
        {"2", vk::digit2},
        {"3", vk::digit3},
        {"4", vk::digit4},
        {"6", vk::digit6},
        {"5", vk::digit5},
        {"9", vk::digit9},
        {"7", vk::digit7},
        {"8", vk::digit8},
        {"0", vk::digit0},
        {"=", vk::equal},
        {"-", vk::minus},
        {"]", vk::rightBracket},
        {"[", vk::leftBracket},
        {"'", vk::quote},
        {";", vk::semicolon},
        {"\\", vk::backslash},
        {",", vk::comma},
        {"/", vk::slash},
        {".", vk::period},
        {"`", vk::grave},
        {"return", vk::returnKey},
        {"enter", vk::returnKey},
        {"tab", vk::tab},
        {"space", vk::space},
        {"backspace", vk::backspace},
        {"delete", vk::backspace},
        {"escape", vk::escape},
        {"esc", vk::escape},
        {"insert", vk::insert},
        {"home", vk::home},
        {"pageup", vk::pageUp},
        {"page_up", vk::pageUp},
        {"forwarddelete", vk::forwardDelete},
        {"end", vk::end},
        {"pagedown", vk::pageDown},
        {"page_down", vk::pageDown},
        {"left", vk::leftArrow},
        {"right", vk::rightArrow},
        {"down", vk::downArrow},
        {"up", vk::upArrow},
    };
    return table;
}

KeyChord parseChord(std::string_view chord) {
    KeyChord result;
    std::optional<std::string> mainKey;
    for (const std::string_view piece : pieces(chord, '+')) {
        if (piece.empty()) {
            continue;
        }
        std::string name = lowercased(piece);
        if (const auto modifier = KeyModifier::named(name)) {
            result.modifiers.push_back(*modifier);
        } else {
            // The name is not checked yet. In "cmd + a" the untrimmed "cmd " lands here, is
            // replaced by " a", and the lookup below then fails.
            mainKey = std::move(name);
        }
    }
    // end() doubles as the marker for a missing main key, so "cmd", "" and "cmd++" take the same
    // error path as an unknown name.
    const auto code = mainKey ? codes().find(*mainKey) : codes().end();
    if (code == codes().end()) {
        throw invalidArgument("unsupported key '" + std::string(chord) + "'");
    }
    result.keyCode = code->second;
    return result;
}

std::vector<KeyStroke> strokes(const KeyChord& chord) {
    std::vector<KeyStroke> result;
    std::uint64_t flags = 0;
    for (const KeyModifier& modifier : chord.modifiers) {
        // The flag is added before the event is recorded, so a modifier's own down event carries
        // it. "cmd+shift+t" gives cmd down with the command flag, shift down and both t events
        // with both flags, shift up with command only, and cmd up with none.
        flags |= modifier.flag;
        result.push_back({modifier.keyCode, true, flags});
    }
    result.push_back({chord.keyCode, true, flags});
    result.push_back({chord.keyCode, false, flags});
    for (auto modifier = chord.modifiers.rbegin(); modifier != chord.modifiers.rend(); ++modifier) {
        flags &= ~modifier->flag;
        result.push_back({modifier->keyCode, false, flags});
    }
    return result;
}

Validated<std::vector<KeyModifier>> parseModifiers(const std::optional<std::string>& modifiers) {
    std::vector<KeyModifier> result;
    if (!modifiers) {
        return result;
    }
    for (const std::string_view piece : pieces(*modifiers, '+')) {
        const std::string name = lowercased(trimUnicodeWhitespace(piece));
        // An empty string differs from an absent one: it splits into one empty piece and is
        // refused, as is the trailing piece of "shift+".
        if (name.empty()) {
            return ActionArgumentValidationError{"click modifiers require modifier keys only"};
        }
        const auto modifier = KeyModifier::named(name);
        if (!modifier) {
            return ActionArgumentValidationError{"unsupported click modifier '" + name + "'"};
        }
        result.push_back(*modifier);
    }
    return result;
}

bool isSelectAllHotkey(std::string_view keys) {
    std::string normalized = lowercased(keys);
    // All edits to normalized come before the split, because names points into it. "Cmd - A"
    // becomes "cmd-a", then "cmd+a", then the names "cmd" and "a".
    std::erase(normalized, ' ');
    std::ranges::replace(normalized, '-', '+');
    std::vector<std::string_view> names = pieces(normalized, '+');
    std::erase_if(names, [](std::string_view name) { return name.empty(); });
    if (names.empty() || names.back() != "a") {
        return false;
    }
    constexpr std::array<std::string_view, 5> commandNames{"cmd", "command", "meta", "cmdorctrl",
                                                           "commandorcontrol"};
    // The last name is left out of the search, and the emptiness test above keeps end() - 1 valid.
    // A plain "a" leaves nothing to search and gives false.
    return std::ranges::any_of(names.begin(), names.end() - 1, [&](std::string_view name) {
        return std::ranges::find(commandNames, name) != commandNames.end();
    });
}

} // namespace orvik::core::KeyMap
