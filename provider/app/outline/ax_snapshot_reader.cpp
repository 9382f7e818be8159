#include "app/outline/ax_snapshot_reader.hpp"

#include "common/ax_names.hpp"

#include "app/windows/ax_attributes.hpp"
#include "core/render/snapshot_render_heuristics.hpp"

#include <algorithm>

namespace orvik::app {

struct AXSnapshotReader::ElementCache {
    platform::Element element;
    bool loadedAttributeNames = false;
    // Absent when the element did not list its attributes: every one is asked then.
    std::optional<std::unordered_set<std::string>> advertisedAttributes;
    // A null value is a remembered failure.
    std::unordered_map<std::string, SharedValue> attributes;
    std::optional<std::vector<std::string>> actions;
    std::optional<bool> valueSettable;
};

AXSnapshotReader::AXSnapshotReader(platform::Accessibility& ax, std::optional<Deadline> deadline)
    : ax_(ax), deadline_(deadline) {}
AXSnapshotReader::~AXSnapshotReader() = default;

AXSnapshotReader::ElementCache& AXSnapshotReader::cacheFor(const platform::Element& element) {
    auto& bucket = elementsByHash_[element.hash()];
    for (auto& cache : bucket)
        if (cache->element == element)
            return *cache;
    bucket.push_back(std::make_unique<ElementCache>());
    bucket.back()->element = element;
    return *bucket.back();
}

bool AXSnapshotReader::outOfTime() {
    if (!outOfTime_ && deadline_)
        outOfTime_ = deadline_->clock.now() >= deadline_->at;
    return outOfTime_;
}

void AXSnapshotReader::noteError(platform::AXError error) {
    // No answer, or an element gone between being listed and being read (its
    // application may have ended): unlike a fact the element lacks, either
    // may hide something the outline would show.
    if (error == platform::AXError::cannotComplete || error == platform::AXError::invalidUIElement)
        ++unansweredReads_;
}

SharedValue AXSnapshotReader::attribute(const platform::Element& element, const std::string& name) {
    auto& cache = cacheFor(element);
    if (auto known = cache.attributes.find(name); known != cache.attributes.end())
        return known->second;
    if (outOfTime())
        return nullptr;
    if (!cache.loadedAttributeNames) {
        cache.loadedAttributeNames = true;
        auto names = ax_.attributeNames(element);
        if (names.succeeded())
            cache.advertisedAttributes.emplace(names.value()->begin(), names.value()->end());
    }
    if (!core::SnapshotRenderHeuristics::supportsAttribute(name, cache.advertisedAttributes))
        return cache.attributes[name] = nullptr;
    platform::AXError error = platform::AXError::success;
    auto value = name == ax_attribute::children ? readChildren(element, &error)
                                                : readAttribute(ax_, element, name, &error);
    noteError(error);
    return cache.attributes[name] = std::move(value);
}

SharedValue AXSnapshotReader::readChildren(const platform::Element& element,
                                           platform::AXError* error) {
    auto result = ax_.attributeValues(element, ax_attribute::children, 0, mostChildren);
    *error = result.error();
    if (!result.succeeded())
        return nullptr;
    return std::make_shared<const platform::Value>(platform::Value(*std::move(result).value()));
}

std::vector<std::string> AXSnapshotReader::actionNames(const platform::Element& element) {
    auto& cache = cacheFor(element);
    if (!cache.actions) {
        if (outOfTime())
            return {};
        platform::AXError error = platform::AXError::success;
        cache.actions = readActionNames(ax_, element, &error);
        noteError(error);
    }
    return *cache.actions;
}

bool AXSnapshotReader::isValueSettable(const platform::Element& element) {
    auto& cache = cacheFor(element);
    if (!cache.valueSettable) {
        if (outOfTime())
            return false;
        auto answer = ax_.isAttributeSettable(element, ax_attribute::value);
        cache.valueSettable = answer.succeeded() && *answer.value();
    }
    return *cache.valueSettable;
}

std::optional<std::string> AXSnapshotReader::stringAttribute(const platform::Element& element,
                                                             const std::string& name) {
    return app::stringAttribute(*this, element, name);
}

std::optional<Rect> AXSnapshotReader::absoluteFrame(const platform::Element& element) {
    return app::absoluteFrame(*this, element);
}

std::vector<platform::Element> AXSnapshotReader::children(const platform::Element& element) {
    return copyArray(*this, element, ax_attribute::children)
        .value_or(std::vector<platform::Element>{});
}

} // namespace orvik::app
