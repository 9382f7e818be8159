#include "app/outline/ancestor_path.hpp"

#include "common/ax_names.hpp"

namespace orvik::app {

void AncestorPath::push(std::string_view role) {
    if (!outermostWebArea_ && role == ax_role::webArea)
        outermostWebArea_ = size_;
    ++size_;
}

void AncestorPath::pop() {
    if (size_ == 0)
        return;
    --size_;
    if (outermostWebArea_ && *outermostWebArea_ == size_)
        outermostWebArea_.reset();
}

std::optional<std::int64_t> webAreaDepth(std::string_view role, const AncestorPath& ancestors) {
    if (role == ax_role::webArea)
        return 0;
    if (auto outermost = ancestors.outermostWebArea())
        return static_cast<std::int64_t>(ancestors.size() - *outermost);
    return std::nullopt;
}

} // namespace orvik::app
