#pragma once

#include <cstddef>
#include <memory>

namespace orvik::platform {

// What a backend puts behind an accessibility element handle. Two handles may be
// distinct objects and still denote the same element: equality says so, and
// equal handles have equal hashes (unequal ones may collide).
class ElementHandle {
  public:
    virtual ~ElementHandle() = default;
    virtual std::size_t hash() const = 0;
    virtual bool equals(const ElementHandle& other) const = 0;
};

// A shared, reference-counted accessibility element handle.
class Element {
  public:
    Element() = default;
    explicit Element(std::shared_ptr<const ElementHandle> handle) : handle_(std::move(handle)) {}

    bool isNull() const { return handle_ == nullptr; }
    std::size_t hash() const { return handle_ ? handle_->hash() : 0; }
    // Same element, whichever handle object denotes it.
    bool operator==(const Element& other) const {
        if (!handle_ || !other.handle_)
            return handle_ == other.handle_;
        return handle_->equals(*other.handle_);
    }
    const ElementHandle* handle() const { return handle_.get(); }

  private:
    std::shared_ptr<const ElementHandle> handle_;
};

struct ElementHash {
    std::size_t operator()(const Element& element) const { return element.hash(); }
};

} // namespace orvik::platform
