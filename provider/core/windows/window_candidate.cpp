#include "core/windows/window_candidate.hpp"

#include "core/wire/int64_conversion.hpp"

#include <algorithm>
#include <limits>

namespace orvik::core {

namespace {

constexpr std::int64_t normalLayerWeight = 1'000'000'000;
constexpr std::int64_t titleWeight = 10'000'000;
constexpr std::int64_t onScreenWeight = 1'000'000;
constexpr std::int64_t opaqueWeight = 100'000;

// Areas are capped so that adding every weight cannot overflow.
constexpr std::int64_t maxArea = std::numeric_limits<std::int64_t>::max() - normalLayerWeight -
                                 titleWeight - onScreenWeight - opaqueWeight;

std::int64_t truncatedArea(const Rect& bounds) {
    const double area = bounds.width * bounds.height;
    if (!(area > 0))
        return 0;
    return std::min(truncatedInt64(area).value_or(maxArea), maxArea);
}

} // namespace

std::int64_t rankingScore(const WindowCandidate& candidate) {
    std::int64_t score = truncatedArea(candidate.bounds);
    if (candidate.layer == 0)
        score += normalLayerWeight;
    if (candidate.title && !candidate.title->empty())
        score += titleWeight;
    if (candidate.isOnScreen)
        score += onScreenWeight;
    if (candidate.alpha >= 0.99)
        score += opaqueWeight;
    return score;
}

void rankCandidates(std::vector<WindowCandidate>& candidates) {
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const WindowCandidate& a, const WindowCandidate& b) {
                         return rankingScore(a) > rankingScore(b);
                     });
}

std::vector<WindowCandidate> normalLayerWindows(const std::vector<WindowCandidate>& candidates) {
    std::vector<WindowCandidate> result;
    std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(result),
                 [](const WindowCandidate& c) { return c.layer == 0; });
    return result;
}

std::optional<WindowCandidate> selectTargetWindow(const std::vector<WindowCandidate>& candidates,
                                                  const std::optional<std::string>& titleHint,
                                                  std::optional<std::uint32_t> windowId,
                                                  std::optional<std::int64_t> windowIndex) {
    if (windowId) {
        auto found =
            std::find_if(candidates.begin(), candidates.end(),
                         [&](const WindowCandidate& c) { return c.windowId == *windowId; });
        return found == candidates.end() ? std::nullopt : std::optional(*found);
    }
    if (windowIndex) {
        const auto normal = normalLayerWindows(candidates);
        if (*windowIndex < 0 || static_cast<std::uint64_t>(*windowIndex) >= normal.size())
            return std::nullopt;
        return normal[static_cast<std::size_t>(*windowIndex)];
    }
    auto matchesHint = [&](const WindowCandidate& c) { return titleHint && c.title == *titleHint; };
    auto best = std::min_element(candidates.begin(), candidates.end(),
                                 [&](const WindowCandidate& a, const WindowCandidate& b) {
                                     if (matchesHint(a) != matchesHint(b))
                                         return matchesHint(a);
                                     return rankingScore(a) > rankingScore(b);
                                 });
    return best == candidates.end() ? std::nullopt : std::optional(*best);
}

} // namespace orvik::core
