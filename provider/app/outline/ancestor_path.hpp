#pragma once

#include "platform/element.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvik::app {

// The ancestors of the element being rendered, from the walk's root down to
// its parent (elided wrappers included). Membership and the outermost web
// area are answered without walking the path, so that a deep tree costs no
// more per element than a shallow one.
class AncestorPath {
  public:
    // Appends an element with the role the walk read for it.
    void push(platform::Element element, std::string_view role);
    // Removes the innermost element.
    void pop();

    // Whether an element equal to `element` is on the path.
    bool contains(const platform::Element& element) const;
    std::size_t size() const { return entries_.size(); }
    // Position (0 at the root) of the outermost web area on the path.
    std::optional<std::size_t> outermostWebArea() const { return outermostWebArea_; }

  private:
    std::vector<platform::Element> entries_;
    std::unordered_map<std::size_t, std::size_t> countsByHash_;
    std::optional<std::size_t> outermostWebArea_;
};

// How deep under the outermost enclosing web area an element with this role
// sits: 0 for a web area itself, 1 for a direct child of the outermost web
// area on the path, and so on; absent outside web content.
std::optional<std::int64_t> webAreaDepth(std::string_view role, const AncestorPath& ancestors);

} // namespace orvik::app
