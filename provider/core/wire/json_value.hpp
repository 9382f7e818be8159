#pragma once

#include <cstddef>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace orvik::core {

// A JSON value as received in request parameters. Only ever decoded from a
// request line; responses are built directly as nlohmann::json.
struct JSONValue {
    using Object = std::map<std::string, JSONValue>;
    using Array = std::vector<JSONValue>;
    using Variant = std::variant<std::nullptr_t, bool, double, std::string, Array, Object>;

    Variant value = nullptr;

    // The payload when the value holds a T, otherwise nullptr.
    template <typename T> const T* get() const { return std::get_if<T>(&value); }

    bool operator==(const JSONValue&) const = default;
};

// The parameter map of a request.
using Params = JSONValue::Object;

// Containers nested deeper than this are refused, so that decoding (and later
// destroying) a hostile line cannot exhaust the stack.
inline constexpr int maxJSONNestingDepth = 512;

// Decodes a parsed JSON value. Every JSON number, integer or not, becomes a
// double; true and false stay booleans and quoted digits stay strings.
// Returns nullopt for values no JSON text can carry (binary, discarded) and
// for nesting deeper than maxJSONNestingDepth.
std::optional<JSONValue> decodeJSONValue(const nlohmann::json& json);

} // namespace orvik::core
