#pragma once

#include "linux/atspi/service_context.hpp"
#include "platform/accessibility.hpp"
#include "platform/value.hpp"

#include <cstddef>
#include <functional>
#include <limits>
#include <vector>

// The tree as the platform has it, reshaped from the one the toolkit reports:
// hidden children left out, a tab group holding its pages.
namespace orvik::linux_desktop {

// Which elements of a list are wanted: at most `count` from the `first` on.
struct ListWindow {
    std::size_t first = 0;
    std::size_t count = std::numeric_limits<std::size_t>::max();

    // How many leading elements of a list hold the window.
    std::size_t end() const {
        const auto most = std::numeric_limits<std::size_t>::max();
        return count > most - first ? most : first + count;
    }
    std::vector<AccessibleRef> of(const std::vector<AccessibleRef>& list) const {
        return platform::listSlice(list, first, count);
    }
};

// The object `ref` as an element; noValue for the null object.
platform::AXResult<platform::Value> elementValue(ServiceContext& context, const AccessibleRef& ref);

// The children of the object that pass `keep` (all, when it is empty), as
// elements; children past the window are not read.
platform::AXResult<platform::Value>
childElements(ServiceContext& context, AccessibleObject& object,
              const std::function<bool(AccessibleObject&)>& keep, ListWindow window = {});

// The children as the platform's tree has them: hidden ones (a closed menu or
// popover, a page of a notebook that is not selected) are left out, and a tab
// group holds its tabs and then the selected page's content, which the
// toolkit puts inside the tab. An application's windows are all kept.
// Children past the window are not read.
platform::AXResult<platform::Value> treeChildren(ServiceContext& context, AccessibleObject& object,
                                                 ListWindow window = {});

// The parent as the platform's tree has it: a notebook page's is the tab
// group, not the tab that holds it.
platform::AXResult<platform::Value> treeParent(ServiceContext& context, AccessibleObject& object);

} // namespace orvik::linux_desktop
