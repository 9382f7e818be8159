#include "linux/dbus/accessibility_thread.hpp"

#include <array>
#include <poll.h>
#include <stdexcept>

namespace orvik::linux_desktop {

AccessibilityThread::AccessibilityThread(std::string sessionBusAddress,
                                         std::chrono::microseconds handOverSpin)
    : handOverSpin_(handOverSpin) {
    if (!wake_.isOpen()) {
        throw std::runtime_error("eventfd: " + wake_.error().message());
    }
    thread_ = std::thread([this, address = std::move(sessionBusAddress)] { run(address); });
}

AccessibilityThread::~AccessibilityThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.signal();
    thread_.join();
}

void AccessibilityThread::enqueue(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    jobsQueued_.fetch_add(1, std::memory_order_release);
    wake_.signal();
}

void AccessibilityThread::run(const std::string& sessionBusAddress) {
    AccessibilityBus bus(sessionBusAddress);
    for (;;) {
        std::deque<Job> ready;
        std::uint64_t queuedBefore = 0;
        {
            std::lock_guard lock(mutex_);
            ready.swap(jobs_);
            // A job queued after the swap counts after this.
            queuedBefore = jobsQueued_.load(std::memory_order_acquire);
            if (ready.empty() && stopping_) {
                return;
            }
        }
        for (auto& job : ready) {
            ++jobsBegun_;
            job(bus);
        }
        // Replies read while waiting for a call may have brought signals along.
        bus.dispatchIncoming();
        if (ready.empty()) {
            waitForWork(bus);
        } else {
            lowlevel::spinUntil(handOverSpin_, [&] {
                return jobsQueued_.load(std::memory_order_acquire) != queuedBefore;
            });
        }
    }
}

void AccessibilityThread::waitForWork(const AccessibilityBus& bus) const {
    std::array<pollfd, 2> descriptors{
        {{wake_.descriptor(), POLLIN, 0}, {bus.descriptor(), POLLIN, 0}}};
    const nfds_t count = bus.descriptor() < 0 ? 1 : 2;
    if (poll(descriptors.data(), count, -1) > 0 && (descriptors[0].revents & POLLIN)) {
        wake_.drain();
    }
}

} // namespace orvik::linux_desktop
