#include "sim/scene_window.hpp"

#include "platform/exact_integer.hpp"
#include "sim/window_entry_keys.hpp"

#include <cmath>

namespace orvik::sim {

namespace {

// Bounds the window list can hold.
std::optional<Rect> listedBounds(const Rect& bounds) {
    if (!std::isfinite(bounds.x) || !std::isfinite(bounds.y) || !std::isfinite(bounds.width) ||
        !std::isfinite(bounds.height) || bounds.width < 0 || bounds.height < 0)
        return std::nullopt;
    return bounds;
}

// NaN and negative infinity are no more opaque than anything; positive
// infinity is as opaque as can be.
double listedAlpha(double alpha) {
    if (std::isnan(alpha))
        return 0;
    if (std::isinf(alpha))
        return alpha > 0 ? 1 : 0;
    return alpha;
}

template <std::integral T>
std::optional<T> integerAt(const platform::Dictionary& dictionary, const char* key) {
    const auto* value = platform::find(dictionary, key);
    return value ? platform::exactInteger<T>(*value) : std::nullopt;
}

std::optional<double> numberAt(const platform::Dictionary& dictionary, const char* key) {
    const auto* value = platform::find(dictionary, key);
    return value ? value->number() : std::nullopt;
}

template <typename T>
std::optional<T> valueAt(const platform::Dictionary& dictionary, const char* key) {
    const auto* value = platform::find(dictionary, key);
    const T* typed = value ? value->get<T>() : nullptr;
    return typed ? std::optional<T>(*typed) : std::nullopt;
}

std::optional<Rect> boundsAt(const platform::Dictionary& entry) {
    const auto* value = platform::find(entry, window_key::bounds);
    const auto* bounds = value ? value->dictionary() : nullptr;
    if (!bounds)
        return std::nullopt;
    auto x = numberAt(*bounds, bounds_key::x);
    auto y = numberAt(*bounds, bounds_key::y);
    auto width = numberAt(*bounds, bounds_key::width);
    auto height = numberAt(*bounds, bounds_key::height);
    if (!x || !y || !width || !height)
        return std::nullopt;
    return listedBounds({*x, *y, *width, *height});
}

} // namespace

platform::WindowInfo sceneWindow(const SceneNode& node) {
    node.requireObject({"id", "pid", "layer", "bounds", "title", "alpha", "sharingState",
                        "onscreen", "ownerName", "image"});
    for (const char* key : {"id", "pid", "bounds"})
        if (!node.has(key))
            node.fail(std::string("a window needs \"") + key + "\"");
    platform::WindowInfo window;
    window.number = sceneWindowNumber(node["id"]);
    window.ownerPid = scenePid(node["pid"]);
    window.layer = node.has("layer") ? node["layer"].integer() : 0;
    window.bounds = listedBounds(node["bounds"].rect());
    window.alpha = node.has("alpha") ? listedAlpha(node["alpha"].number()) : 1.0;
    window.sharingState = node.has("sharingState") ? node["sharingState"].integer() : 1;
    window.isOnScreen = node.has("onscreen") ? node["onscreen"].boolean() : true;
    if (node.has("title"))
        window.name = node["title"].string();
    if (node.has("ownerName"))
        window.ownerName = node["ownerName"].string();
    return window;
}

platform::WindowInfo rawWindow(const platform::Dictionary& entry) {
    platform::WindowInfo window;
    window.ownerPid = integerAt<pid_t>(entry, window_key::ownerPid);
    window.number = integerAt<std::uint32_t>(entry, window_key::number);
    window.layer = integerAt<std::int64_t>(entry, window_key::layer);
    window.bounds = boundsAt(entry);
    if (auto alpha = numberAt(entry, window_key::alpha))
        window.alpha = listedAlpha(*alpha);
    window.sharingState = integerAt<std::int64_t>(entry, window_key::sharingState);
    window.isOnScreen = valueAt<bool>(entry, window_key::isOnscreen);
    window.name = valueAt<std::string>(entry, window_key::name);
    window.ownerName = valueAt<std::string>(entry, window_key::ownerName);
    return window;
}

} // namespace orvik::sim
