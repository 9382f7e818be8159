#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orvik::app {

// The ancestors of the element being rendered, from the walk's root down to
// its parent (elided wrappers included), as far as the rules need them: how
// many there are and where the outermost web area is, answered without
// walking the path, so that a deep tree costs no more per element than a
// shallow one.
class AncestorPath {
  public:
    // Appends an element with the role the walk read for it.
    void push(std::string_view role);
    // Removes the innermost element.
    void pop();

    std::size_t size() const { return size_; }
    // Position (0 at the root) of the outermost web area on the path.
    std::optional<std::size_t> outermostWebArea() const { return outermostWebArea_; }

  private:
    std::size_t size_ = 0;
    std::optional<std::size_t> outermostWebArea_;
};

// How deep under the outermost enclosing web area an element with this role
// sits: 0 for a web area itself, 1 for a direct child of the outermost web
// area on the path, and so on; absent outside web content.
std::optional<std::int64_t> webAreaDepth(std::string_view role, const AncestorPath& ancestors);

} // namespace orvik::app
