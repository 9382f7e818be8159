#include "app/snapshot/element_validation.hpp"

#include "core/wire/provider_error.hpp"

namespace orvik::app {

void validateRequestedElements(const Snapshot* previous, const Snapshot& current,
                               const core::RequestedElements& elements) {
    std::vector<std::int64_t> requested;
    for (const auto* number : {&elements.element, &elements.fromElement, &elements.toElement})
        if (const auto index = number->orThrow())
            requested.push_back(*index);
    if (requested.empty())
        return;
    using core::ErrorCode;
    using core::ProviderError;
    if (!previous)
        throw ProviderError::coded(
            ErrorCode::elementNotFound,
            "element indexes require a fresh get-app-state snapshot for this app/window");
    for (auto n : requested) {
        const auto before = previous->elements.find(n);
        const auto now = current.elements.find(n);
        if (before == previous->elements.end() || now == current.elements.end())
            throw ProviderError::coded(ErrorCode::elementNotFound,
                                       "element " + std::to_string(n) +
                                           " is stale; run get-app-state again and use a fresh "
                                           "element index");
        if (before->second->signature != now->second->signature)
            throw ProviderError::coded(ErrorCode::elementNotFound,
                                       "element " + std::to_string(n) +
                                           " changed since the last snapshot; run get-app-state "
                                           "again and use a fresh element index");
    }
}

} // namespace orvik::app
