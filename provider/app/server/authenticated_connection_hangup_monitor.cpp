#include "app/server/authenticated_connection_hangup_monitor.hpp"

#include <cerrno>
#include <cstdint>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace orvik::app {

namespace {

// The peer gone, or an error on the connection. A half-close (the peer shut
// down only its sending side, EPOLLRDHUP) is deliberately not among them: the
// connection's reader sees it as end of input after the last line, and that
// line's reply must still be written.
constexpr std::uint32_t hangupEvents = EPOLLHUP | EPOLLERR;

std::system_error posixError(int number) {
    return std::system_error(number, std::generic_category());
}

} // namespace

AuthenticatedConnectionHangupMonitor::RegisterEvents
AuthenticatedConnectionHangupMonitor::defaultRegisterEvents() {
    return [](int eventQueue, const std::vector<EventRegistration>& registrations) {
        for (const auto& registration : registrations) {
            epoll_event event{};
            event.events = registration.events;
            event.data.fd = registration.descriptor;
            if (epoll_ctl(eventQueue, EPOLL_CTL_ADD, registration.descriptor, &event) != 0)
                return std::error_code(errno, std::generic_category());
        }
        return std::error_code();
    };
}

AuthenticatedConnectionHangupMonitor::CloseDescriptor
AuthenticatedConnectionHangupMonitor::defaultCloseDescriptor() {
    return [](int descriptor) { ::close(descriptor); };
}

AuthenticatedConnectionHangupMonitor::AuthenticatedConnectionHangupMonitor(
    std::shared_ptr<core::TaskQueue> queue, CloseDescriptor closeDescriptor, Callback onEvent,
    Callback onHangup)
    : closeDescriptor_(std::move(closeDescriptor)), eventQueue_(std::move(queue)),
      onEvent_(std::move(onEvent)), onHangup_(std::move(onHangup)) {}

std::shared_ptr<AuthenticatedConnectionHangupMonitor>
AuthenticatedConnectionHangupMonitor::create(int fileDescriptor,
                                             std::shared_ptr<core::TaskQueue> queue,
                                             Callback onHangup, Callback onEvent) {
    return create(fileDescriptor, std::move(queue), defaultRegisterEvents(),
                  defaultCloseDescriptor(), std::move(onEvent), std::move(onHangup));
}

std::shared_ptr<AuthenticatedConnectionHangupMonitor> AuthenticatedConnectionHangupMonitor::create(
    int fileDescriptor, std::shared_ptr<core::TaskQueue> queue, RegisterEvents registerEvents,
    CloseDescriptor closeDescriptor, Callback onEvent, Callback onHangup) {
    std::shared_ptr<AuthenticatedConnectionHangupMonitor> monitor(
        new AuthenticatedConnectionHangupMonitor(std::move(queue), std::move(closeDescriptor),
                                                 std::move(onEvent), std::move(onHangup)));
    // From here on a failure marks the monitor finished, so that dropping it
    // closes nothing a second time.
    auto fail = [&](int number) {
        std::lock_guard lock(monitor->stateLock_);
        monitor->isFinished_ = true;
        monitor->closeDescriptorsLocked();
        return posixError(number);
    };
    monitor->eventQueueDescriptor_ = epoll_create1(EPOLL_CLOEXEC);
    if (monitor->eventQueueDescriptor_ < 0)
        throw fail(errno);
    if (fileDescriptor < 0)
        throw fail(EBADF);
    monitor->wakeDescriptor_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (monitor->wakeDescriptor_ < 0)
        throw fail(errno);
    const auto error = registerEvents(
        monitor->eventQueueDescriptor_,
        {{fileDescriptor, hangupEvents | EPOLLET}, {monitor->wakeDescriptor_, EPOLLIN | EPOLLET}});
    if (error)
        throw fail(error.value());
    return monitor;
}

AuthenticatedConnectionHangupMonitor::~AuthenticatedConnectionHangupMonitor() {
    cancel();
}

void AuthenticatedConnectionHangupMonitor::start() {
    {
        std::lock_guard lock(stateLock_);
        if (isStarted_ || isCancelled_ || isFinished_)
            return;
        isStarted_ = true;
    }
    // The wait keeps the monitor alive until it has finished.
    try {
        eventQueue_->async([self = shared_from_this()] { self->wait(); });
    } catch (...) {
        // Not started after all, so that cancelling releases the descriptors.
        std::lock_guard lock(stateLock_);
        isStarted_ = false;
        throw;
    }
}

void AuthenticatedConnectionHangupMonitor::wait() {
    while (true) {
        epoll_event event{};
        const int count = epoll_wait(eventQueueDescriptor_, &event, 1, -1);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        onEvent_();
        if (event.data.fd == wakeDescriptor_)
            break;
        if ((event.events & hangupEvents) == 0)
            continue;
        bool report = false;
        {
            std::lock_guard lock(stateLock_);
            if (!isCancelled_ && !didReportHangup_) {
                didReportHangup_ = true;
                report = true;
            }
        }
        if (report)
            onHangup_();
        break;
    }
    finish();
}

void AuthenticatedConnectionHangupMonitor::finish() {
    std::lock_guard lock(stateLock_);
    isFinished_ = true;
    closeDescriptorsLocked();
}

void AuthenticatedConnectionHangupMonitor::cancel() {
    std::lock_guard lock(stateLock_);
    if (isFinished_)
        return;
    isCancelled_ = true;
    if (isStarted_) {
        const std::uint64_t one = 1;
        // The eventfd counter cannot overflow from a handful of wake-ups; a
        // failed write would only mean the wait is already awake.
        [[maybe_unused]] auto written = ::write(wakeDescriptor_, &one, sizeof one);
    } else {
        isFinished_ = true;
        closeDescriptorsLocked();
    }
}

void AuthenticatedConnectionHangupMonitor::closeDescriptorsLocked() {
    for (int* descriptor : {&eventQueueDescriptor_, &wakeDescriptor_}) {
        if (*descriptor >= 0)
            closeDescriptor_(*descriptor);
        *descriptor = -1;
    }
}

} // namespace orvik::app
