#pragma once

#include "linux/atspi/accessible_calls.hpp"
#include "linux/atspi/bulk_facts.hpp"
#include "linux/atspi/roles.hpp"

#include <atspi/atspi-constants.h>

#include <bitset>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvik::linux_desktop {

// An object's AT-SPI states (the two 32-bit words of GetState).
class States {
  public:
    States() = default;
    explicit States(const std::vector<std::uint32_t>& words);
    bool has(AtspiStateType state) const {
        return state < bits_.size() && bits_.test(static_cast<std::size_t>(state));
    }

  private:
    std::bitset<64> bits_;
};

// The facts one platform call needs about one accessible object, each read
// from the application at most once and only when asked. Lives for one call on
// the accessibility thread. With a bulk-facts view, the facts the application's
// current table holds (role, states, interfaces, name, description, parent)
// come from it, or for an object the table lacks are read once while the table
// lasts; the role names are derived, and the children (but an application's
// windows) and screen extents read, once while it lasts; everything else
// (values, text, actions) is read live.
class AccessibleObject {
  public:
    AccessibleObject(AccessibilityBus& bus, AccessibleRef ref, const BulkFactsView* view = nullptr);
    // Another object, read the same way.
    AccessibleObject related(const AccessibleRef& ref) const {
        return AccessibleObject(bus_, ref, view_);
    }

    const AccessibleRef& ref() const { return ref_; }
    AccessibilityBus& bus() const { return bus_; }
    bool isApplicationRoot() const;

    // Fails with invalidUIElement when the object's states hold DEFUNCT.
    const platform::AXResult<States>& states();
    const platform::AXResult<std::uint32_t>& role();
    const platform::AXResult<std::vector<std::string>>& interfaces();
    const platform::AXResult<std::string>& name();
    const platform::AXResult<std::string>& description();
    const platform::AXResult<AccessibleRef>& parent();
    const platform::AXResult<std::vector<AccessibleRef>>& children();
    // The extents in screen coordinates (x, y, width, height) as the toolkit reports them.
    const platform::AXResult<IntegerQuad>& screenExtents();
    // Of a top-level object: the root point its toolkit counts positions
    // from, found by `find` when first asked and kept like the extents.
    const platform::AXResult<Point>&
    toolkitOrigin(const std::function<platform::AXResult<Point>()>& find);
    // Of a top-level object: its X window, found by `find` when first asked
    // and, once found, kept like the extents.
    const platform::AXResult<std::uint32_t>&
    xWindow(const std::function<platform::AXResult<std::uint32_t>()>& find);
    // What is known of the object without asking.
    const ObjectFacts& knownFacts() const { return *facts_; }
    // The accessibility role, subrole and role description (table of roles).
    const platform::AXResult<RoleNames>& roleNames();

    bool hasInterface(const char* interface);
    bool hasState(AtspiStateType state);
    // A child of its application: a top-level window.
    bool isTopLevel();

    // The editable text child of a combo box with an entry.
    std::optional<AccessibleRef> editableTextChild();

  private:
    AccessibilityBus& bus_;
    AccessibleRef ref_;
    const BulkFactsView* view_;
    // This object's own, or those its current table keeps for it.
    std::shared_ptr<ObjectFacts> facts_;
    std::optional<platform::AXResult<States>> states_;
    // An application root's children, read live.
    std::optional<platform::AXResult<std::vector<AccessibleRef>>> windows_;
};

} // namespace orvik::linux_desktop
