/*
 * Chooses the typed value to write into an attribute and later judges what is read back. The
 * constructor decodes the existing value, uses its type to parse the requested text, and keeps the
 * outcome in writeValue_; compare decodes the value read back by the same rules and tests it
 * against writeValue_. Since decode serves both ends, a type added there also needs a case in
 * coerced and in preview.
 */
#include "core/actions/attribute_value_coercion.hpp"

#include "core/actions/decimal_number_text.hpp"
#include "core/text/unicode_text.hpp"
#include "core/text/unicode_whitespace.hpp"

#include <cmath>

namespace orvik::core {

namespace {

using Value = AttributeValueCoercion::Value;

// Joins several lambdas into one visitor whose overload is picked by the type the variant holds;
// std::visit does not compile when a type has no callable case.
template <typename... Cases> struct Overloaded : Cases... { using Cases::operator()...; };
template <typename... Cases> Overloaded(Cases...) -> Overloaded<Cases...>;

// The platform value as a value of one of the written types; nothing for
// other types and for non-finite floating numbers.
std::optional<Value> decode(const AttributeValueCoercion::PlatformValue& value) {
    return std::visit(
        Overloaded{
            [](std::monostate) -> std::optional<Value> { return std::nullopt; },
            [](const std::string& text) -> std::optional<Value> { return Value{text}; },
            [](bool flag) -> std::optional<Value> { return Value{flag}; },
            [](std::int64_t integer) -> std::optional<Value> { return Value{integer}; },
            [](double number) -> std::optional<Value> {
                // NaN is unequal even to itself, so a NaN read back could never match; it counts
                // as unsupported instead, as infinities do.
                if (!std::isfinite(number)) {
                    return std::nullopt;
                }
                return Value{number};
            },
        },
        value);
}

std::optional<bool> parseBoolean(std::string_view trimmed) {
    const std::string word = lowercased(trimmed);
    if (word == "true" || word == "1") {
        return true;
    }
    if (word == "false" || word == "0") {
        return false;
    }
    // Other words, such as "yes", give nothing, and the request is then written as text.
    return std::nullopt;
}

// The requested text in the case of `existing`, or nothing when it does not
// fit. Only a text keeps its surrounding white space.
std::optional<Value> coerced(const Value& existing, std::string_view requested) {
    const std::string_view trimmed = trimUnicodeWhitespace(requested);
    // Only the type of the existing value matters here, not its content. With an existing integer
    // 5, " 7.0 " gives the integer 7, while "7.5" gives nothing; with an existing double, "3"
    // gives 3.0.
    return std::visit(Overloaded{
                          [&](const std::string&) -> std::optional<Value> {
                              return Value{std::string(requested)};
                          },
                          [&](std::int64_t) -> std::optional<Value> {
                              if (const auto integer = parseIntegerText(trimmed)) {
                                  return Value{*integer};
                              }
                              return std::nullopt;
                          },
                          [&](double) -> std::optional<Value> {
                              if (const auto number = parseDecimalDouble(trimmed)) {
                                  return Value{*number};
                              }
                              return std::nullopt;
                          },
                          [&](bool) -> std::optional<Value> {
                              if (const auto flag = parseBoolean(trimmed)) {
                                  return Value{*flag};
                              }
                              return std::nullopt;
                          },
                      },
                      existing.payload);
}

} // namespace

std::string AttributeValueCoercion::Value::preview() const {
    return std::visit(Overloaded{
                          [](const std::string& text) { return text; },
                          [](std::int64_t integer) { return std::to_string(integer); },
                          [](double number) { return doublePreviewText(number); },
                          [](bool flag) { return std::string(flag ? "true" : "false"); },
                      },
                      payload);
}

AttributeValueCoercion::AttributeValueCoercion(const PlatformValue& existingValue,
                                               std::string_view requested)
    : writeValue_{std::string(requested)} {
    // writeValue_ already holds the requested text, so a failure in either step leaves that text
    // as the value to write.
    if (const auto existing = decode(existingValue)) {
        if (auto value = coerced(*existing, requested)) {
            writeValue_ = std::move(*value);
        }
    }
}

AttributeValueCoercion::ReadbackComparison
AttributeValueCoercion::compare(const PlatformValue& readback) const {
    const auto value = decode(readback);
    if (!value) {
        return {ReadbackComparison::Kind::unsupported, std::nullopt};
    }
    // The variant compares the held type before the content, so a written integer 2 read back as
    // the double 2.0 is a mismatch, with the preview "2.0".
    return {*value == writeValue_ ? ReadbackComparison::Kind::match
                                  : ReadbackComparison::Kind::mismatch,
            value->preview()};
}

} // namespace orvik::core
