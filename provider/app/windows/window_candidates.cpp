#include "app/windows/window_candidates.hpp"

#include "app/windows/platform_numbers.hpp"

#include <cmath>

namespace orvik::app {

namespace {

namespace key = platform::window_key;

constexpr double smallestSide = 48;
constexpr double mostTransparentAlpha = 0.01;

std::optional<double> numberOf(const platform::Value* value) {
    return value ? numberValue(*value) : std::nullopt;
}

// A bounds dictionary with four finite numbers.
std::optional<Rect> rectFrom(const platform::Value* value) {
    const auto* bounds = value ? value->dictionary() : nullptr;
    if (!bounds)
        return std::nullopt;
    double sides[4];
    const char* names[4] = {platform::bounds_key::x, platform::bounds_key::y,
                            platform::bounds_key::width, platform::bounds_key::height};
    for (int i = 0; i < 4; ++i) {
        auto number = numberOf(platform::find(*bounds, names[i]));
        if (!number || !std::isfinite(*number))
            return std::nullopt;
        sides[i] = *number;
    }
    return Rect{sides[0], sides[1], sides[2], sides[3]};
}

std::optional<core::WindowCandidate> candidateFrom(const platform::Dictionary& entry, pid_t pid) {
    const auto* owner = platform::find(entry, key::ownerPid);
    if (!owner || int32Value(*owner) != pid)
        return std::nullopt;
    const auto* number = platform::find(entry, key::number);
    auto windowId = number ? uint32Value(*number) : std::nullopt;
    if (!windowId)
        return std::nullopt;
    const auto* layerValue = platform::find(entry, key::layer);
    auto layer = layerValue ? integerValue(*layerValue) : std::nullopt;
    if (!layer)
        return std::nullopt;
    auto bounds = rectFrom(platform::find(entry, key::bounds));
    if (!bounds || !(bounds->width >= smallestSide && bounds->height >= smallestSide))
        return std::nullopt;

    core::WindowCandidate candidate{*windowId, *layer, *bounds, {}, 1.0, true, {}};
    if (auto alpha = numberOf(platform::find(entry, key::alpha))) {
        // NaN and negative infinity are not more opaque than the threshold.
        if (!(*alpha > mostTransparentAlpha))
            return std::nullopt;
        // Results cannot carry an infinite alpha; it stays fully opaque.
        if (std::isfinite(*alpha))
            candidate.alpha = *alpha;
    }
    if (const auto* sharing = platform::find(entry, key::sharingState)) {
        candidate.sharingState = integerValue(*sharing);
        if (candidate.sharingState == 0)
            return std::nullopt;
    }
    if (const auto* onScreen = platform::find(entry, key::isOnscreen);
        onScreen && onScreen->boolean())
        candidate.isOnScreen = *onScreen->boolean();
    if (const auto* name = platform::find(entry, key::name); name && name->string())
        candidate.title = *name->string();
    return candidate;
}

} // namespace

std::vector<core::WindowCandidate> windowCandidates(platform::WindowServer& windowServer,
                                                    pid_t pid) {
    std::vector<core::WindowCandidate> result;
    auto list = windowServer.onScreenWindowList();
    if (!list)
        return result;
    for (const auto& entry : *list)
        if (auto candidate = candidateFrom(entry, pid))
            result.push_back(std::move(*candidate));
    core::rankCandidates(result);
    return result;
}

} // namespace orvik::app
