#pragma once

#include "platform/element.hpp"
#include "platform/geometry.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace orvik::platform {

struct Url {
    std::string absoluteString;
    bool operator==(const Url&) const = default;
};

// A value of a type the program does not interpret (an attributed string, a
// date, ...); the description is only for diagnostics.
struct OtherValue {
    std::string description;
    bool operator==(const OtherValue&) const = default;
};

struct Value;
using Dictionary = std::map<std::string, Value>;
using ValueList = std::vector<Value>;

// A dynamically typed platform value, as attribute values and window-list
// dictionaries are handed out. Integer and floating numbers are distinct cases
// because the platform's numbers remember how they were made.
struct Value {
    using Variant =
        std::variant<OtherValue, std::string, Url, std::int64_t, double, bool, Point, Size, Range,
                     Rect, Element, std::vector<Element>, std::shared_ptr<const Dictionary>,
                     std::shared_ptr<const ValueList>>;
    Variant variant;

    Value() = default;
    template <typename T>
    requires std::is_constructible_v<Variant, T&&> Value(T&& v) : variant(std::forward<T>(v)) {}
    Value(const char* text) : variant(std::string(text)) {}
    Value(int number) : variant(std::int64_t{number}) {}
    Value(unsigned number) : variant(std::int64_t{number}) {}
    Value(Dictionary dictionary)
        : variant(std::make_shared<const Dictionary>(std::move(dictionary))) {}
    Value(ValueList list) : variant(std::make_shared<const ValueList>(std::move(list))) {}

    template <typename T> bool is() const { return std::holds_alternative<T>(variant); }
    template <typename T> const T* get() const { return std::get_if<T>(&variant); }

    const std::string* string() const { return get<std::string>(); }
    const Url* url() const { return get<Url>(); }
    const bool* boolean() const { return get<bool>(); }
    const Element* element() const { return get<Element>(); }
    const std::vector<Element>* elements() const { return get<std::vector<Element>>(); }
    const Dictionary* dictionary() const {
        auto p = get<std::shared_ptr<const Dictionary>>();
        return p ? p->get() : nullptr;
    }
    const ValueList* list() const {
        auto p = get<std::shared_ptr<const ValueList>>();
        return p ? p->get() : nullptr;
    }
    // Either number case, as a double.
    std::optional<double> number() const {
        if (auto i = get<std::int64_t>())
            return static_cast<double>(*i);
        if (auto d = get<double>())
            return *d;
        return std::nullopt;
    }
    bool isNumber() const { return is<std::int64_t>() || is<double>(); }
};

// Looks a key up in a dictionary; null when absent.
inline const Value* find(const Dictionary& dictionary, const std::string& key) {
    auto it = dictionary.find(key);
    return it == dictionary.end() ? nullptr : &it->second;
}

} // namespace orvik::platform
