#include "app/snapshot/element_validation.hpp"

#include "core/params/required.hpp"
#include "core/wire/provider_error.hpp"

namespace orvik::app {

void validateRequestedElements(const Snapshot* previous, const Snapshot& current,
                               const core::Params& params) {
    std::vector<std::int64_t> requested;
    for (const char* key : {"elementIndex", "fromElementIndex", "toElementIndex"})
        if (auto number = core::optionalInteger(params, key))
            requested.push_back(*number);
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
