#pragma once

#include "linux/dbus/accessibility_bus.hpp"
#include "lowlevel/system/brief_spin.hpp"
#include "lowlevel/system/wake_event.hpp"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>

namespace orvik::linux_desktop {

// The one thread that owns the accessibility bus connection. Work from any
// thread runs on it as a closure, in the order submitted; the caller waits on
// the future. Between jobs the thread reads and dispatches incoming messages.
//
// A hand-over that finds the other side asleep costs a wake-up, tens of
// microseconds on an idle processor of a virtual machine, and reading a window
// hands over dozens of times in quick succession. So each side keeps looking
// for `handOverSpin` before it sleeps: the thread for the next job after its
// last one, a caller of `call` for the result of its job.
class AccessibilityThread {
  public:
    static constexpr std::chrono::microseconds defaultHandOverSpin{100};

    explicit AccessibilityThread(std::string sessionBusAddress,
                                 std::chrono::microseconds handOverSpin = defaultHandOverSpin);
    // Finishes the jobs already submitted, then ends the thread.
    ~AccessibilityThread();
    AccessibilityThread(const AccessibilityThread&) = delete;
    AccessibilityThread& operator=(const AccessibilityThread&) = delete;

    // Runs `work(bus)` on the thread; the future holds its result or its exception.
    template <typename Work>
    auto submit(Work work) -> std::future<std::invoke_result_t<Work&, AccessibilityBus&>> {
        using Result = std::invoke_result_t<Work&, AccessibilityBus&>;
        auto task =
            std::make_shared<std::packaged_task<Result(AccessibilityBus&)>>(std::move(work));
        auto future = task->get_future();
        enqueue([task](AccessibilityBus& bus) { (*task)(bus); });
        return future;
    }

    // Runs `work(bus)` on the thread and waits for its result (or exception).
    template <typename Work> auto call(Work work) {
        auto future = submit(std::move(work));
        lowlevel::spinUntil(handOverSpin_, [&] {
            return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        return future.get();
    }

    // How many jobs have begun so far: each is one hand-over to the thread.
    std::uint64_t jobsBegun() const { return jobsBegun_.load(); }

  private:
    using Job = std::function<void(AccessibilityBus&)>;

    void enqueue(Job job);
    void run(const std::string& sessionBusAddress);
    // Waits until a job is queued or a message arrives on the bus.
    void waitForWork(const AccessibilityBus& bus) const;

    lowlevel::WakeEvent wake_;
    std::mutex mutex_;
    std::deque<Job> jobs_;
    // Counts every job queued, so that the thread sees one come without the lock.
    std::atomic<std::uint64_t> jobsQueued_{0};
    bool stopping_ = false;
    const std::chrono::microseconds handOverSpin_;
    std::atomic<std::uint64_t> jobsBegun_{0};
    std::thread thread_;
};

} // namespace orvik::linux_desktop
