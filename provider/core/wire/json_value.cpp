#include "core/wire/json_value.hpp"

namespace orvik::core {

namespace {

// `depth` counts the containers enclosing `json`, the value itself excluded.
std::optional<JSONValue> decodeAtDepth(const nlohmann::json& json, int depth) {
    using Type = nlohmann::json::value_t;
    switch (json.type()) {
    case Type::null:
        return JSONValue{nullptr};
    case Type::boolean:
        return JSONValue{json.get<bool>()};
    case Type::number_integer:
    case Type::number_unsigned:
    case Type::number_float:
        return JSONValue{json.get<double>()};
    case Type::string:
        return JSONValue{json.get<std::string>()};
    case Type::array: {
        if (depth >= kMaxJSONNestingDepth) {
            return std::nullopt;
        }
        JSONValue::Array array;
        array.reserve(json.size());
        for (const auto& element : json) {
            auto decoded = decodeAtDepth(element, depth + 1);
            if (!decoded) {
                return std::nullopt;
            }
            array.push_back(std::move(*decoded));
        }
        return JSONValue{std::move(array)};
    }
    case Type::object: {
        if (depth >= kMaxJSONNestingDepth) {
            return std::nullopt;
        }
        JSONValue::Object object;
        for (const auto& [key, element] : json.items()) {
            auto decoded = decodeAtDepth(element, depth + 1);
            if (!decoded) {
                return std::nullopt;
            }
            object.emplace(key, std::move(*decoded));
        }
        return JSONValue{std::move(object)};
    }
    case Type::binary:
    case Type::discarded:
        break;
    }
    return std::nullopt;
}

} // namespace

std::optional<JSONValue> decodeJSONValue(const nlohmann::json& json) {
    return decodeAtDepth(json, 0);
}

} // namespace orvik::core
