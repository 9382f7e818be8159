#pragma once

#include "core/dispatch/task_queue.hpp"
#include "core/permissions/permission_status_snapshot.hpp"

#include <functional>
#include <memory>
#include <mutex>

namespace orvik::core {

// Refreshes a permission display without ever running two probes at once: a
// refresh asked for while one is in flight is dropped, not queued.
class PermissionStatusRefreshCoordinator
    : public std::enable_shared_from_this<PermissionStatusRefreshCoordinator> {
  public:
    using Probe = std::function<PermissionStatusSnapshot()>;
    using Handler = std::function<void(const PermissionStatusSnapshot&)>;

    static std::shared_ptr<PermissionStatusRefreshCoordinator>
    create(std::shared_ptr<TaskQueue> workerQueue, std::shared_ptr<TaskQueue> callbackQueue,
           Probe probe, Handler handler);

    // Runs the probe on the worker queue, then the handler on the callback
    // queue; never on the caller's thread.
    void refresh();

  private:
    PermissionStatusRefreshCoordinator(std::shared_ptr<TaskQueue> workerQueue,
                                       std::shared_ptr<TaskQueue> callbackQueue, Probe probe,
                                       Handler handler);

    std::shared_ptr<TaskQueue> workerQueue_;
    std::shared_ptr<TaskQueue> callbackQueue_;
    Probe probe_;
    Handler handler_;
    std::mutex stateLock_;
    bool refreshInFlight_ = false;
};

} // namespace orvik::core
