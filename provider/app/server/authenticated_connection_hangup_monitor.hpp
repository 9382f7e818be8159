#pragma once

#include "core/dispatch/task_queue.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

namespace orvik::app {

// Watches an authenticated connection for its peer hanging up, without ever
// reading or closing the connection, so the hang-up is noticed even while
// the connection's own thread is blocked inside a long request.
//
// The wait runs once on the given queue. It blocks in an epoll instance on
// the connection's hang-up and error conditions only (never on readable
// data, so request bytes never wake it, nor on a half-close, which the
// connection's reader handles as end of input) and on an eventfd that
// cancel() uses to wake it. `onHangup` runs at most once, and never after cancel() has
// taken the state lock.
class AuthenticatedConnectionHangupMonitor
    : public std::enable_shared_from_this<AuthenticatedConnectionHangupMonitor> {
  public:
    // One interest to add to the epoll instance.
    struct EventRegistration {
        int descriptor = -1;
        std::uint32_t events = 0;
    };
    // Adds the registrations to the epoll instance; an empty error code on
    // success, otherwise the POSIX error.
    using RegisterEvents =
        std::function<std::error_code(int eventQueue, const std::vector<EventRegistration>&)>;
    using CloseDescriptor = std::function<void(int descriptor)>;
    using Callback = std::function<void()>;

    static RegisterEvents defaultRegisterEvents();
    static CloseDescriptor defaultCloseDescriptor();

    // Throws std::system_error (generic category) when the epoll instance or
    // the wake-up descriptor cannot be created, EBADF for a negative
    // descriptor, or the error of `registerEvents`.
    static std::shared_ptr<AuthenticatedConnectionHangupMonitor>
    create(int fileDescriptor, std::shared_ptr<core::TaskQueue> queue,
           RegisterEvents registerEvents, CloseDescriptor closeDescriptor, Callback onEvent,
           Callback onHangup);
    static std::shared_ptr<AuthenticatedConnectionHangupMonitor> create(
        int fileDescriptor, std::shared_ptr<core::TaskQueue> queue, Callback onHangup,
        Callback onEvent = [] {});

    ~AuthenticatedConnectionHangupMonitor();
    AuthenticatedConnectionHangupMonitor(const AuthenticatedConnectionHangupMonitor&) = delete;
    AuthenticatedConnectionHangupMonitor&
    operator=(const AuthenticatedConnectionHangupMonitor&) = delete;

    // Schedules the wait; does nothing once started, cancelled or finished.
    // Throws what the queue throws when the wait cannot be scheduled (no
    // thread can be created); the monitor then counts as never started.
    void start();
    // Stops watching: wakes a running wait, or releases the descriptors at
    // once when the wait never started. Safe from any thread, any number of times.
    void cancel();

  private:
    AuthenticatedConnectionHangupMonitor(std::shared_ptr<core::TaskQueue> queue,
                                         CloseDescriptor closeDescriptor, Callback onEvent,
                                         Callback onHangup);
    void wait();
    void finish();
    void closeDescriptorsLocked();

    CloseDescriptor closeDescriptor_;
    std::shared_ptr<core::TaskQueue> eventQueue_;
    int eventQueueDescriptor_ = -1;
    int wakeDescriptor_ = -1;
    Callback onEvent_;
    Callback onHangup_;

    std::mutex stateLock_;
    bool isCancelled_ = false;
    bool didReportHangup_ = false;
    bool isFinished_ = false;
    bool isStarted_ = false;
};

} // namespace orvik::app
