#include "sim/scene_loader_parts.hpp"

namespace orvik::sim {

using platform::Value;

ElementId SceneLoader::elementId(const SceneNode& node) {
    auto id = node.string();
    if (id.empty())
        node.fail("element ids must not be empty");
    references_.push_back({node.place(), id});
    return id;
}

// A typed value; element references come back through `refs`.
Value SceneLoader::value(const SceneNode& node, std::optional<ElementRefs>& refs) {
    const auto& json = node.json();
    if (json.is_string())
        return json.get<std::string>();
    if (json.is_boolean())
        return json.get<bool>();
    if (json.is_number_integer())
        return static_cast<std::int64_t>(node.integer());
    if (json.is_number_float())
        return json.get<double>();
    if (!json.is_object() || json.size() != 1)
        node.fail("expected a string, number, boolean or an object with one type key");
    auto [tag, inner] = *json.items().begin();
    SceneNode payload = node[tag.c_str()];
    if (tag == "url")
        return platform::Url{payload.string()};
    if (tag == "float")
        return payload.number();
    if (tag == "point") {
        auto n = payload.numbers(2);
        return Point{n[0], n[1]};
    }
    if (tag == "size") {
        auto n = payload.numbers(2);
        return Size{n[0], n[1]};
    }
    if (tag == "rect")
        return payload.rect();
    if (tag == "range") {
        auto n = payload.numbers(2);
        return platform::Range{static_cast<long long>(n[0]), static_cast<long long>(n[1])};
    }
    if (tag == "other")
        return platform::OtherValue{payload.string()};
    if (tag == "element") {
        refs = ElementRefs{{elementId(payload)}, true};
        return {};
    }
    if (tag == "elements") {
        payload.requireArray();
        refs = ElementRefs{{}, false};
        for (std::size_t i = 0; i < payload.size(); ++i)
            refs->ids.push_back(elementId(payload.at(i)));
        return {};
    }
    if (tag == "dictionary")
        return dictionary(payload);
    if (tag == "list") {
        payload.requireArray();
        platform::ValueList list;
        for (std::size_t i = 0; i < payload.size(); ++i)
            list.push_back(plainValue(payload.at(i)));
        return list;
    }
    node.fail("unknown value type '" + tag + "'");
}

// A value that may not hold element references (inside dictionaries and lists).
Value SceneLoader::plainValue(const SceneNode& node) {
    std::optional<ElementRefs> refs;
    auto result = value(node, refs);
    if (refs)
        node.fail("element references are allowed only as attribute values");
    return result;
}

platform::Dictionary SceneLoader::dictionary(const SceneNode& node) {
    if (!node.json().is_object())
        node.fail("expected an object");
    platform::Dictionary result;
    for (const auto& [key, inner] : node.json().items())
        result[key] = plainValue(node[key.c_str()]);
    return result;
}

} // namespace orvik::sim
