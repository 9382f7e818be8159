/*
 * Builds the element handles of this backend and gives them hashing and equality. The factories
 * wrap a kind, a reference and a pid in a shared handle, and from recovers that handle from a
 * generic element.
 */
#include "linux/atspi/atspi_element.hpp"

#include <functional>

namespace orvik::linux_desktop {

platform::Element AtspiElement::object(AccessibleRef ref, pid_t pid) {
    return platform::Element(
        std::make_shared<const AtspiElement>(Kind::object, std::move(ref), pid));
}

platform::Element AtspiElement::systemWide() {
    return platform::Element(
        std::make_shared<const AtspiElement>(Kind::systemWide, AccessibleRef{}, 0));
}

platform::Element AtspiElement::missing(pid_t pid) {
    return platform::Element(
        std::make_shared<const AtspiElement>(Kind::missing, AccessibleRef{}, pid));
}

const AtspiElement* AtspiElement::from(const platform::Element& element) {
    return dynamic_cast<const AtspiElement*>(element.handle());
}

// The pid is left out: handles equal by kind and reference hash alike whatever their pid, and
// missing ones for different pids merely collide, to be told apart by equals.
std::size_t AtspiElement::hash() const {
    const std::hash<std::string> text;
    std::size_t seed = std::hash<int>()(static_cast<int>(kind_));
    for (const std::string* part : {&ref_.busName, &ref_.path}) {
        seed ^= text(*part) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    }
    return seed;
}

bool AtspiElement::equals(const platform::ElementHandle& other) const {
    const auto* element = dynamic_cast<const AtspiElement*>(&other);
    // Handles for absent applications differ by the pid they were asked for.
    return element && element->kind_ == kind_ && element->ref_ == ref_ &&
           (kind_ != Kind::missing || element->pid_ == pid_);
}

} // namespace orvik::linux_desktop
