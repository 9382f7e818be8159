// Conversion of a parsed JSON text into the parameter value type.
#include "fuzz_check.hpp"

#include "core/wire/json_value.hpp"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

using orvik::fuzz::require;
using Json = nlohmann::json;
using orvik::core::JSONValue;

namespace {

// How many containers deep the value goes (a scalar is 0). Iterative, because
// the parsed text may nest far deeper than the stack allows to recurse.
int nesting(const Json& root) {
    int deepest = 0;
    std::vector<std::pair<const Json*, int>> pending{{&root, 0}};
    while (!pending.empty()) {
        const auto [json, depth] = pending.back();
        pending.pop_back();
        if (!json->is_structured())
            continue;
        deepest = std::max(deepest, depth + 1);
        for (const auto& element : *json)
            pending.emplace_back(&element, depth + 1);
    }
    return deepest;
}

// Whether the converted value says exactly what the JSON says: numbers as
// doubles, everything else by kind and content. Only called within the
// nesting limit, so recursion is bounded.
bool same(const Json& json, const JSONValue& value) {
    switch (json.type()) {
    case Json::value_t::null:
        return value.get<std::nullptr_t>() != nullptr;
    case Json::value_t::boolean:
        return value.get<bool>() && *value.get<bool>() == json.get<bool>();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return value.get<double>() && *value.get<double>() == json.get<double>();
    case Json::value_t::string:
        return value.get<std::string>() && *value.get<std::string>() == json.get<std::string>();
    case Json::value_t::array: {
        const auto* array = value.get<JSONValue::Array>();
        if (!array || array->size() != json.size())
            return false;
        for (std::size_t i = 0; i < array->size(); ++i)
            if (!same(json[i], (*array)[i]))
                return false;
        return true;
    }
    case Json::value_t::object: {
        const auto* object = value.get<JSONValue::Object>();
        if (!object || object->size() != json.size())
            return false;
        for (const auto& [key, element] : json.items()) {
            const auto found = object->find(key);
            if (found == object->end() || !same(element, found->second))
                return false;
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Json json = Json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded())
        return 0;
    const auto value = orvik::core::decodeJSONValue(json);
    const bool withinLimit = nesting(json) <= orvik::core::maxJSONNestingDepth;
    require(value.has_value() == withinLimit, "refused exactly when nested too deep");
    if (value)
        require(same(json, *value), "the value says what the JSON says");
    return 0;
}
