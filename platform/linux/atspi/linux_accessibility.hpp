#pragma once

#include "linux/atspi/application_directory.hpp"
#include "linux/atspi/bulk_facts.hpp"
#include "linux/dbus/accessibility_thread.hpp"
#include "linux/desktop_generation.hpp"
#include "linux/x11/desktop_windows.hpp"
#include "platform/accessibility.hpp"

#include <atomic>
#include <chrono>
#include <functional>

namespace orvik::linux_desktop {

struct ServiceContext;
class ThreadCalls;

// The accessibility service on a Linux desktop: AT-SPI objects over the
// accessibility bus, X windows through `DesktopWindows`. Every call runs on the
// accessibility thread (one job per call, the caller waits), so the state below
// the thread is never shared; nothing here is locked while a job runs.
class LinuxAccessibility final : public platform::Accessibility {
  public:
    // How long one call may spend asking applications: an application that
    // answers slowly, however many questions one call needs, costs at most
    // this. It holds two whole call timeouts, so that an application that
    // does not answer at all is paused (FailFast) within one call.
    static constexpr std::chrono::seconds callBudget{3};

    // Without `bulkFacts`, every fact is read with its own call (for comparison).
    LinuxAccessibility(AccessibilityThread& thread, DesktopWindows& windows,
                       DesktopGeneration& generation, bool bulkFacts = true);

    bool isProcessTrusted() override;
    bool isProcessTrustedWithPrompt(bool prompt) override;

    platform::Element systemWideElement() override;
    platform::Element applicationElement(pid_t pid) override;

    platform::AXResult<std::vector<std::string>>
    attributeNames(const platform::Element& element) override;
    platform::AXResult<platform::Value> attributeValue(const platform::Element& element,
                                                       const std::string& name) override;
    platform::AXResult<std::vector<platform::Element>>
    attributeValues(const platform::Element& element, const std::string& name, std::size_t index,
                    std::size_t maxCount) override;
    platform::AXResult<bool> isAttributeSettable(const platform::Element& element,
                                                 const std::string& name) override;
    platform::AXError setAttributeValue(const platform::Element& element, const std::string& name,
                                        const platform::Value& value) override;

    std::unique_ptr<platform::NodeReader>
    openNodeReader(const platform::NodeReadLimits& limits) override;
    platform::AXResult<std::vector<std::string>>
    actionNames(const platform::Element& element) override;
    platform::AXError performAction(const platform::Element& element,
                                    const std::string& action) override;

    platform::AXResult<pid_t> processIdentifier(const platform::Element& element) override;
    platform::AXResult<platform::Element> elementAtPosition(const platform::Element& root,
                                                            Point point) override;
    // The deadline is on the steady clock, which is this desktop's platform clock.
    void limitCallsUntil(std::optional<platform::Clock::Duration> deadline) override;
    std::string adviceFor(platform::AccessibilityTrouble trouble) override;

    // The applications the accessibility registry lists, in its order.
    std::vector<AccessibleApplication> applications();
    // Moves the scroll bars of `pid`'s scroll pane under `point` as a wheel
    // turn of so many lines would (for a window covered at that point);
    // answers whether there was one.
    bool scrollPaneAt(pid_t pid, Point point, double verticalLines, double horizontalLines);

  private:
    friend class LinuxNodeReader;
    // Runs `work` with the reads of the accessibility thread, in one job on
    // it, and waits for it (a node reader's reads).
    void runReads(const std::function<void(ThreadCalls&)>& work);
    // Runs `work(calls)` with the reads of the accessibility thread, in one
    // job on it, and waits for it.
    template <typename Work> auto readOnThread(Work work);
    // The same for a read of `element`: an element that denotes no object
    // (nor the system-wide element) answers its error without a job.
    template <typename Work> auto readOnThread(const platform::Element& element, Work work);

    // How a call reads the facts of objects: writes decide on live facts only.
    enum class Facts { bulk, live };
    // Runs `work(context)` on the accessibility thread and waits for its result.
    template <typename Work> auto onThread(Work work, Facts facts = Facts::bulk);
    // Runs `work(context, object)` there on the object `element` denotes; an
    // element that denotes no object answers its error without a job. A call
    // on live facts is a write: the generation advances after it, failed or
    // not, since a failed write may have changed something on its way.
    template <typename Work>
    auto onObject(const platform::Element& element, Work work, Facts facts = Facts::bulk);

    AccessibilityThread& thread_;
    DesktopWindows& windows_;
    DesktopGeneration& generation_;
    const bool bulkFacts_;
    // Set by limitCallsUntil from any thread: the steady clock's time since
    // its epoch, or `noCallsDeadline`.
    static constexpr platform::Clock::Duration::rep noCallsDeadline = -1;
    std::atomic<platform::Clock::Duration::rep> callsDeadline_{noCallsDeadline};
    // Touched on the accessibility thread only.
    ApplicationDirectory directory_;
    BulkFacts table_;
};

} // namespace orvik::linux_desktop
