#include "linux/dbus/accessibility_thread.hpp"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <unistd.h>

namespace orvik::linux_desktop {

AccessibilityThread::AccessibilityThread(std::string sessionBusAddress)
    : wakeDescriptor_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (wakeDescriptor_ < 0) {
        throw std::runtime_error(std::string("eventfd: ") + std::strerror(errno));
    }
    thread_ = std::thread([this, address = std::move(sessionBusAddress)] { run(address); });
}

AccessibilityThread::~AccessibilityThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(wakeDescriptor_, &one, sizeof one);
    thread_.join();
    close(wakeDescriptor_);
}

void AccessibilityThread::enqueue(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(wakeDescriptor_, &one, sizeof one);
}

void AccessibilityThread::run(const std::string& sessionBusAddress) {
    AccessibilityBus bus(sessionBusAddress);
    for (;;) {
        std::deque<Job> ready;
        {
            std::lock_guard lock(mutex_);
            ready.swap(jobs_);
            if (ready.empty() && stopping_) {
                return;
            }
        }
        for (auto& job : ready) {
            job(bus);
        }
        // Replies read while waiting for a call may have brought signals along.
        bus.dispatchIncoming();
        if (ready.empty()) {
            waitForWork(bus);
        }
    }
}

void AccessibilityThread::waitForWork(const AccessibilityBus& bus) const {
    std::array<pollfd, 2> descriptors{
        {{wakeDescriptor_, POLLIN, 0}, {bus.descriptor(), POLLIN, 0}}};
    const nfds_t count = bus.descriptor() < 0 ? 1 : 2;
    if (poll(descriptors.data(), count, -1) > 0 && (descriptors[0].revents & POLLIN)) {
        std::uint64_t wakes = 0;
        [[maybe_unused]] const ssize_t read = ::read(wakeDescriptor_, &wakes, sizeof wakes);
    }
}

} // namespace orvik::linux_desktop
