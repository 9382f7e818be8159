#pragma once

#include "platform/attribute_calls.hpp"
#include "platform/ax_error.hpp"
#include "platform/clock.hpp"
#include "platform/element.hpp"
#include "platform/node_reader.hpp"
#include "platform/value.hpp"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace orvik::platform {

// The part of `list` that Accessibility::attributeValues answers for `index`
// and `maxCount`: from `index` on, at most `maxCount` of them.
template <typename T>
std::vector<T> listSlice(const std::vector<T>& list, std::size_t index, std::size_t maxCount) {
    const auto from = std::min(index, list.size());
    const auto to = from + std::min(maxCount, list.size() - from);
    return {list.begin() + static_cast<std::ptrdiff_t>(from),
            list.begin() + static_cast<std::ptrdiff_t>(to)};
}

// Failures of the accessibility service that the program cannot mend and the
// user may: what to check differs from one desktop to another.
enum class AccessibilityTrouble {
    untrusted,    // isProcessTrusted stays false
    readsBlocked, // an application with windows on screen shows no accessible window
};

// The accessibility service: element handles, their attributes (read one at
// a time, or as node facts) and actions, hit testing, and whether this
// process is trusted to use the service.
// Every call may be made from any thread.
class Accessibility : public AttributeCalls {
  public:
    virtual ~Accessibility() = default;

    // Whether this process may use the service; never prompts the user.
    virtual bool isProcessTrusted() = 0;
    // Same check, showing the system's prompt when `prompt` is true and the
    // process is not trusted yet.
    virtual bool isProcessTrustedWithPrompt(bool prompt) = 0;

    virtual Element systemWideElement() = 0;
    virtual Element applicationElement(pid_t pid) = 0;

    virtual AXError setAttributeValue(const Element& element, const std::string& name,
                                      const Value& value) = 0;

    // A reader of elements' facts for one look at a tree, asking the service
    // in the way this backend does best. Used from one thread at a time.
    virtual std::unique_ptr<NodeReader> openNodeReader(const NodeReadLimits& limits) = 0;

    virtual AXError performAction(const Element& element, const std::string& action) = 0;

    virtual AXResult<pid_t> processIdentifier(const Element& element) = 0;
    // The element at a global point, asked of `root` (an application or the system-wide element).
    virtual AXResult<Element> elementAtPosition(const Element& root, Point point) = 0;

    // From now on, a call whose answer has not come when the platform clock
    // reaches `deadline` fails with cannotComplete, and so does every call
    // after it; nullopt lifts the limit. Lets a reader bound its reads as a
    // whole however slowly an application answers. It applies to every
    // caller while it is set.
    virtual void limitCallsUntil(std::optional<Clock::Duration> deadline) = 0;

    // What the user can do about `trouble` on this desktop, in a sentence or
    // two that end an error message.
    virtual std::string adviceFor(AccessibilityTrouble trouble) = 0;
};

} // namespace orvik::platform
