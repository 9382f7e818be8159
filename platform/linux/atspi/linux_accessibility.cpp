/*
 * Answers the platform's accessibility calls by running their bus work as jobs on the
 * accessibility thread. onThread prepares each job: it reconnects the bus, picks bulk facts or
 * live reads, sets a deadline and hands the work a ServiceContext. Reads pass through readOnThread
 * and ThreadCalls, while attribute writes and actions pass through onObject with live facts.
 * Those, and scrolls that moved something, advance the shared generation, which later jobs read to
 * build their view of the bulk table.
 */
#include "linux/atspi/linux_accessibility.hpp"

#include "linux/atspi/covered_scroll.hpp"

#include "common/ax_names.hpp"
#include "linux/atspi/actions.hpp"
#include "linux/atspi/atspi_element.hpp"
#include "linux/atspi/element_attributes.hpp"
#include "linux/atspi/hit_test.hpp"
#include "linux/atspi/linux_node_reader.hpp"
#include "linux/atspi/service_context.hpp"
#include "linux/atspi/thread_calls.hpp"

#include <type_traits>

namespace orvik::linux_desktop {

using platform::AXError;
using platform::AXResult;
using platform::Element;
using platform::Value;

namespace {

// How a call's result type answers an error.
template <typename Result> Result failure(AXError error) {
    // Lets the templates below return early with one expression, whether the work yields a bare
    // AXError or an AXResult.
    if constexpr (std::is_same_v<Result, AXError>) {
        return error;
    } else {
        return Result::failed(error);
    }
}

// Any successful reply counts, even an empty child list; the connection is tested first, so no
// call is tried on a lost bus.
bool registryAnswers(AccessibilityBus& bus) {
    return bus.connected() && children(bus, registryRoot()).succeeded();
}

// Limits the bus's calls for the length of one platform call.
class CallLimit {
  public:
    CallLimit(AccessibilityBus& bus, AccessibilityBus::TimePoint deadline) : bus_(bus) {
        bus_.limitCallsUntil(deadline);
    }
    ~CallLimit() { bus_.limitCallsUntil(std::nullopt); }
    // A copy would lift the limit when it went away, while the original was still meant to hold
    // it.
    CallLimit(const CallLimit&) = delete;
    CallLimit& operator=(const CallLimit&) = delete;

  private:
    AccessibilityBus& bus_;
};

} // namespace

LinuxAccessibility::LinuxAccessibility(AccessibilityThread& thread, DesktopWindows& windows,
                                       DesktopGeneration& generation, bool bulkFacts)
    : thread_(thread), windows_(windows), generation_(generation), bulkFacts_(bulkFacts) {}

// Runs `work` on the accessibility thread and gives back its result. The bulk table is offered
// only when it is enabled for this object and the caller asked for bulk facts; otherwise the
// context's table pointer is null and the work reads live. The view and the context live on the
// job's stack, so `work` must not keep pointers to them.
template <typename Work> auto LinuxAccessibility::onThread(Work work, Facts facts) {
    const bool useTable = bulkFacts_ && facts == Facts::bulk;
    return thread_.call([this, useTable, work = std::move(work)](AccessibilityBus& bus) {
        // Done before the view takes its time, so reconnecting does not use up the call budget
        // counted from there.
        bus.reconnectIfLost();
        // The generation is read on the thread, after every earlier job has run.
        const BulkFactsView view{table_, generation_.current(), bus.now()};
        // Answers sent ahead are as old as the table's facts may be, and
        // none for a call that reads live.
        if (useTable) {
            bus.beginSnapshotCall(view.generation, view.now - BulkFacts::maximumAge);
        } else {
            bus.beginLiveCall();
        }
        ServiceContext context{bus, directory_, windows_, useTable ? &view : nullptr};
        auto deadline = view.now + callBudget;
        // The earlier deadline wins: were the budget 5 seconds, a limit 2 seconds away would cut
        // the job to 2, and one 9 seconds away would change nothing. The value is atomic because
        // callers set it from outside this thread.
        if (const auto limit = callsDeadline_.load(); limit != noCallsDeadline) {
            deadline =
                std::min(deadline, AccessibilityBus::TimePoint(platform::Clock::Duration(limit)));
        }
        // Held until `work` returns or throws, so the next job does not inherit this deadline.
        const CallLimit limit(bus, deadline);
        return work(context);
    });
}

// Resolves the element to an object reference before queueing anything, so a handle without one
// fails at no bus cost. The AccessibleObject is made inside the job and lives only for that call.
template <typename Work>
auto LinuxAccessibility::onObject(const Element& element, Work work, Facts facts) {
    using Result = std::invoke_result_t<Work&, ServiceContext&, AccessibleObject&>;
    const auto ref = objectOf(element);
    if (!ref.succeeded()) {
        return failure<Result>(ref.error());
    }
    Result result = onThread(
        [&](ServiceContext& context) {
            AccessibleObject object = context.object(*ref.value());
            return work(context, object);
        },
        facts);
    // Advanced whatever the result, since a call that reports an error, such as a timeout, may
    // still have changed the application. It comes after the work, so jobs that start later see
    // the new generation.
    if (facts == Facts::live) {
        generation_.advance();
    }
    return result;
}

template <typename Work> auto LinuxAccessibility::readOnThread(Work work) {
    return onThread([&](ServiceContext& context) {
        ThreadCalls calls(context);
        return work(calls);
    });
}

// Checks only that the element names an object, or is the system-wide one, then drops the
// reference: `work` passes the element itself to ThreadCalls.
template <typename Work> auto LinuxAccessibility::readOnThread(const Element& element, Work work) {
    using Result = std::invoke_result_t<Work&, ThreadCalls&>;
    if (!isSystemWide(element)) {
        if (const auto ref = objectOf(element); !ref.succeeded()) {
            return failure<Result>(ref.error());
        }
    }
    return readOnThread(work);
}

// All of the reads in `work` run as one job, sharing one view, one context and one deadline; a
// long batch therefore has no more time than a single call. The returned true is only there to
// give the job a result.
void LinuxAccessibility::runReads(const std::function<void(ThreadCalls&)>& work) {
    readOnThread([&](ThreadCalls& calls) {
        work(calls);
        return true;
    });
}

// The duration is a moment counted from the clock's epoch, not a span from now: onThread turns it
// straight back into a time point. It applies to each job that starts afterwards until it is
// replaced, and nullopt leaves only the usual budget.
void LinuxAccessibility::limitCallsUntil(std::optional<platform::Clock::Duration> deadline) {
    callsDeadline_ = deadline ? deadline->count() : noCallsDeadline;
}

std::string LinuxAccessibility::adviceFor(platform::AccessibilityTrouble trouble) {
    switch (trouble) {
    case platform::AccessibilityTrouble::untrusted:
        return "On this Linux desktop that means the accessibility bus does not answer: check "
               "that at-spi2-core runs in the session (org.a11y.Bus on the session bus) and "
               "that accessibility is on (gsettings set org.gnome.desktop.interface "
               "toolkit-accessibility true), then retry.";
    case platform::AccessibilityTrouble::readsBlocked:
        return "Check that the application's toolkit exposes it on the accessibility bus (GTK: "
               "NO_AT_BRIDGE unset; Qt: QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1), or restart it "
               "after accessibility was turned on.";
    }
    // Reached only by a value outside the cases above, which gets no advice.
    return {};
}

bool LinuxAccessibility::isProcessTrusted() {
    return onThread([](ServiceContext& context) { return registryAnswers(context.bus); });
}

bool LinuxAccessibility::isProcessTrustedWithPrompt(bool prompt) {
    return onThread([prompt](ServiceContext& context) {
        // Some toolkits (Qt, Chromium) expose their trees only once asked to.
        if (prompt) {
            context.bus.enableToolkitAccessibility();
        }
        return registryAnswers(context.bus);
    });
}

std::vector<AccessibleApplication> LinuxAccessibility::applications() {
    return onThread(
        [](ServiceContext& context) { return context.directory.applications(context.bus); });
}

bool LinuxAccessibility::scrollPaneAt(pid_t pid, Point point, double verticalLines,
                                      double horizontalLines) {
    const bool moved = onThread(
        [&](ServiceContext& context) {
            // The qualified name is needed, as a plain scrollPaneAt would find this member
            // function instead of the free one.
            return linux_desktop::scrollPaneAt(context, pid, point, verticalLines, horizontalLines);
        },
        Facts::live);
    // onThread does not advance the generation itself, and a scroll that moved nothing leaves the
    // table's facts usable.
    if (moved)
        generation_.advance();
    return moved;
}

Element LinuxAccessibility::systemWideElement() {
    return AtspiElement::systemWide();
}

Element LinuxAccessibility::applicationElement(pid_t pid) {
    auto element = onThread([pid](ServiceContext& context) {
        auto element = context.applicationElement(pid);
        // Whoever asks for an application's element reads its objects next.
        if (element && context.bulkFacts) {
            context.bulkFacts->askAhead(context.bus, AtspiElement::from(*element)->ref().busName);
        }
        return element;
    });
    // With no element found, the caller still gets a handle that carries the pid, not an empty
    // result.
    return element ? *element : AtspiElement::missing(pid);
}

AXResult<std::vector<std::string>> LinuxAccessibility::attributeNames(const Element& element) {
    return readOnThread(element, [&](ThreadCalls& calls) { return calls.attributeNames(element); });
}

AXResult<Value> LinuxAccessibility::attributeValue(const Element& element,
                                                   const std::string& name) {
    return readOnThread(element,
                        [&](ThreadCalls& calls) { return calls.attributeValue(element, name); });
}

AXResult<std::vector<Element>> LinuxAccessibility::attributeValues(const Element& element,
                                                                   const std::string& name,
                                                                   std::size_t index,
                                                                   std::size_t maxCount) {
    return readOnThread(element, [&](ThreadCalls& calls) {
        return calls.attributeValues(element, name, index, maxCount);
    });
}

AXResult<bool> LinuxAccessibility::isAttributeSettable(const Element& element,
                                                       const std::string& name) {
    return readOnThread(
        element, [&](ThreadCalls& calls) { return calls.isAttributeSettable(element, name); });
}

AXError LinuxAccessibility::setAttributeValue(const Element& element, const std::string& name,
                                              const Value& value) {
    // Refused up front, because onObject needs an element that stands for one object.
    if (isSystemWide(element)) {
        return AXError::attributeUnsupported;
    }
    return onObject(
        element,
        [&](ServiceContext& context, AccessibleObject& object) {
            return setAttribute(context, object, name, value);
        },
        Facts::live);
}

std::unique_ptr<platform::NodeReader>
LinuxAccessibility::openNodeReader(const platform::NodeReadLimits& limits) {
    return std::make_unique<LinuxNodeReader>(*this, limits);
}

AXResult<std::vector<std::string>> LinuxAccessibility::actionNames(const Element& element) {
    return readOnThread(element, [&](ThreadCalls& calls) { return calls.actionNames(element); });
}

AXError LinuxAccessibility::performAction(const Element& element, const std::string& action) {
    if (isSystemWide(element)) {
        return AXError::actionUnsupported;
    }
    return onObject(
        element,
        [&](ServiceContext& context, AccessibleObject& object) {
            return performActionOn(context, object, action);
        },
        Facts::live);
}

AXResult<pid_t> LinuxAccessibility::processIdentifier(const Element& element) {
    if (isSystemWide(element)) {
        return AXResult<pid_t>::failed(AXError::illegalArgument);
    }
    const auto* handle = AtspiElement::from(element);
    if (!handle || handle->kind() != AtspiElement::Kind::object) {
        return AXResult<pid_t>::failed(AXError::invalidUIElement);
    }
    // A pid already in the handle saves a trip to the thread; otherwise the bus name is looked up,
    // and a result of 0 or less counts as a gone object.
    if (handle->pid() > 0) {
        return AXResult<pid_t>::ok(handle->pid());
    }
    const pid_t pid = onThread([&](ServiceContext& context) {
        return context.directory.pidOf(context.bus, handle->ref().busName);
    });
    return pid > 0 ? AXResult<pid_t>::ok(pid) : AXResult<pid_t>::failed(AXError::invalidUIElement);
}

AXResult<Element> LinuxAccessibility::elementAtPosition(const Element& root, Point point) {
    const bool systemWide = isSystemWide(root);
    // The empty reference is a filler for the system-wide case, replaced by an application root
    // before the search starts.
    const auto ref = systemWide ? AXResult<AccessibleRef>::ok({}) : objectOf(root);
    if (!ref.succeeded()) {
        return AXResult<Element>::failed(ref.error());
    }
    return onThread([&](ServiceContext& context) -> AXResult<Element> {
        AccessibleRef start = *ref.value();
        if (systemWide) {
            // The topmost window at the point decides the application.
            const auto owner = context.windows.ownerAt(point);
            const auto busName =
                owner ? context.directory.busNameOf(context.bus, *owner) : std::nullopt;
            // Covers both a point with no owning window and an owner that has no name on the
            // accessibility bus.
            if (!busName) {
                return AXResult<Element>::failed(AXError::noValue);
            }
            start = applicationRoot(*busName);
        }
        const auto found = deepestObjectAt(context, start, point);
        if (!found.succeeded()) {
            return AXResult<Element>::failed(found.error());
        }
        return AXResult<Element>::ok(context.elementFor(*found.value()));
    });
}

} // namespace orvik::linux_desktop
