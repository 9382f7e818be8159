// Feeds outside text to the rules that read action arguments: numbers for
// value writes, key chords and click modifiers, selection replacement and
// previews. None may crash, and the results must keep their invariants.
#include "core/actions/attribute_value_coercion.hpp"
#include "core/actions/decimal_number_text.hpp"
#include "core/actions/value_preview.hpp"
#include "core/input/key_map.hpp"
#include "core/input/text_input.hpp"
#include "core/wire/provider_error.hpp"
#include "fuzz_check.hpp"
#include "lowlevel/unicode/utf16.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using namespace orvik::core;

void require(bool condition) {
    orvik::fuzz::require(condition, "action argument invariant");
}

template <typename Read> void refusedOrRead(Read read) {
    try {
        read();
    } catch (const ProviderError& error) {
        require(error.code() == ErrorCode::invalidArgument);
    }
}

void numbers(const std::string& text) {
    const auto integer = parseIntegerText(text);
    const auto number = parseDecimalDouble(text);
    if (integer) {
        // Every integer text is a decimal number too, of the same value.
        require(number.has_value());
        require(std::abs(static_cast<double>(*integer) - *number) <= std::abs(*number) * 1e-15);
    }
    if (number) {
        require(std::isfinite(*number));
        require(parseDecimalDouble(doublePreviewText(*number)) == *number);
    }
    for (const AttributeValueCoercion::PlatformValue& existing :
         {AttributeValueCoercion::PlatformValue{std::int64_t{1}},
          AttributeValueCoercion::PlatformValue{0.5}, AttributeValueCoercion::PlatformValue{true},
          AttributeValueCoercion::PlatformValue{std::string("x")}}) {
        const AttributeValueCoercion coercion(existing, text);
        require(coercion.compare(existing).kind !=
                AttributeValueCoercion::ReadbackComparison::Kind::unsupported);
    }
}

void keys(const std::string& text) {
    refusedOrRead([&] { KeyMap::strokes(KeyMap::parseChord(text)); });
    refusedOrRead([&] { KeyMap::parseModifiers(text).orThrow(); });
    KeyMap::isSelectAllHotkey(text);
}

void selection(const std::uint8_t* data, std::size_t size) {
    if (size < 16) {
        return;
    }
    TextRange range;
    std::memcpy(&range.location, data, 8);
    std::memcpy(&range.length, data + 8, 8);
    const std::string rest(reinterpret_cast<const char*>(data + 16), size - 16);
    const std::string value = rest.substr(0, rest.size() / 2);
    const std::string text = rest.substr(rest.size() / 2);
    const auto replaced = TextInput::replaceSelection(value, range, text);
    const auto units =
        static_cast<std::int64_t>(orvik::lowlevel::utf16FromUtf8(replaced.newValue).size());
    require(replaced.caret.length == 0);
    require(replaced.caret.location >=
            static_cast<std::int64_t>(orvik::lowlevel::utf16FromUtf8(text).size()));
    require(replaced.caret.location <= units);
    textPreview(replaced.newValue);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    numbers(text);
    keys(text);
    selection(data, size);
    return 0;
}
