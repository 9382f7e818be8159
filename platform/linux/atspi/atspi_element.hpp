#pragma once

#include "linux/atspi/accessible_calls.hpp"
#include "platform/element.hpp"

#include <optional>
#include <sys/types.h>

namespace orvik::linux_desktop {

// What an element handle of this backend denotes: an accessible object of an
// application (with the pid of its connection), the system-wide element, or
// nothing (an application that is not on the accessibility bus).
class AtspiElement final : public platform::ElementHandle {
  public:
    enum class Kind { object, systemWide, missing };

    static platform::Element object(AccessibleRef ref, pid_t pid);
    static platform::Element systemWide();
    static platform::Element missing(pid_t pid);

    // The handle behind `element`; null for a handle of another backend or a null element.
    static const AtspiElement* from(const platform::Element& element);

    Kind kind() const { return kind_; }
    const AccessibleRef& ref() const { return ref_; }
    pid_t pid() const { return pid_; }

    std::size_t hash() const override;
    bool equals(const platform::ElementHandle& other) const override;

    AtspiElement(Kind kind, AccessibleRef ref, pid_t pid)
        : kind_(kind), ref_(std::move(ref)), pid_(pid) {}

  private:
    Kind kind_;
    AccessibleRef ref_;
    pid_t pid_;
};

} // namespace orvik::linux_desktop
