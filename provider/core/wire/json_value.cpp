#include "core/wire/json_value.hpp"

#include <nlohmann/json.hpp>

namespace orvik::core {

namespace {

// Decodes into `out`; false when the value cannot be decoded. `depth` counts
// the containers enclosing `json`, the value itself excluded. Writing through
// an out-parameter keeps the recursion free of optional<JSONValue> moves.
bool decodeInto(const nlohmann::json& json, int depth, JSONValue& out) {
    using Type = nlohmann::json::value_t;
    switch (json.type()) {
    case Type::null:
        out.value = nullptr;
        return true;
    case Type::boolean:
        out.value = json.get<bool>();
        return true;
    case Type::number_integer:
    case Type::number_unsigned:
    case Type::number_float:
        out.value = json.get<double>();
        return true;
    case Type::string:
        out.value = json.get<std::string>();
        return true;
    case Type::array: {
        if (depth >= maxJSONNestingDepth) {
            return false;
        }
        auto& array = out.value.emplace<JSONValue::Array>();
        array.resize(json.size());
        std::size_t index = 0;
        for (const auto& element : json) {
            if (!decodeInto(element, depth + 1, array[index++])) {
                return false;
            }
        }
        return true;
    }
    case Type::object: {
        if (depth >= maxJSONNestingDepth) {
            return false;
        }
        auto& object = out.value.emplace<JSONValue::Object>();
        for (const auto& [key, element] : json.items()) {
            if (!decodeInto(element, depth + 1, object[key])) {
                return false;
            }
        }
        return true;
    }
    case Type::binary:
    case Type::discarded:
        break;
    }
    return false;
}

} // namespace

std::optional<JSONValue> decodeJSONValue(const nlohmann::json& json) {
    JSONValue value;
    if (!decodeInto(json, 0, value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace orvik::core
