#include "app/outline/ancestor_path.hpp"

#include "common/ax_names.hpp"

#include <algorithm>

namespace orvik::app {

void AncestorPath::push(platform::Element element, std::string_view role) {
    if (!outermostWebArea_ && role == ax_role::webArea)
        outermostWebArea_ = entries_.size();
    ++countsByHash_[element.hash()];
    entries_.push_back(std::move(element));
}

void AncestorPath::pop() {
    if (entries_.empty())
        return;
    auto count = countsByHash_.find(entries_.back().hash());
    if (--count->second == 0)
        countsByHash_.erase(count);
    entries_.pop_back();
    if (outermostWebArea_ && *outermostWebArea_ == entries_.size())
        outermostWebArea_.reset();
}

bool AncestorPath::contains(const platform::Element& element) const {
    // Equal elements have equal hashes: only a hash on the path needs the scan.
    if (!countsByHash_.contains(element.hash()))
        return false;
    return std::find(entries_.begin(), entries_.end(), element) != entries_.end();
}

std::optional<std::int64_t> webAreaDepth(std::string_view role, const AncestorPath& ancestors) {
    if (role == ax_role::webArea)
        return 0;
    if (auto outermost = ancestors.outermostWebArea())
        return static_cast<std::int64_t>(ancestors.size() - *outermost);
    return std::nullopt;
}

} // namespace orvik::app
