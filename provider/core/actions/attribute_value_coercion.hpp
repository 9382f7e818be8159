#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace orvik::core {

// Converts the text an agent asks to write into an element's value to the
// type of the value the element holds now, so that a slider gets a number
// and a checkbox a boolean, and judges the value read back after the write.
class AttributeValueCoercion {
  public:
    // A value as it is written and compared.
    struct Value {
        std::variant<std::string, std::int64_t, double, bool> payload;

        // Its text form: the text itself, an integer in decimal, a double as
        // its shortest round-trip text with a point ("2.0"), "true"/"false".
        std::string preview() const;
        // Same case and equal payload; doubles compare numerically.
        bool operator==(const Value&) const = default;
    };

    // An attribute value as the platform hands it out, reduced to what the
    // rules test: its type tells an integer number from a floating one.
    using PlatformValue = std::variant<std::monostate, std::string, bool, std::int64_t, double>;

    // The value to write: `requested` converted to the type of
    // `existingValue`, or the requested text unchanged when there is no
    // existing value of a convertible type or the text does not fit it.
    AttributeValueCoercion(const PlatformValue& existingValue, std::string_view requested);

    const Value& writeValue() const { return writeValue_; }

    struct ReadbackComparison {
        enum class Kind { match, mismatch, unsupported };
        Kind kind = Kind::unsupported;
        std::optional<std::string> actualPreview; // set for match and mismatch
        bool operator==(const ReadbackComparison&) const = default;
    };

    // Whether the value read back after the write equals the written value.
    ReadbackComparison compare(const PlatformValue& readback) const;

    bool operator==(const AttributeValueCoercion&) const = default;

  private:
    Value writeValue_;
};

} // namespace orvik::core
