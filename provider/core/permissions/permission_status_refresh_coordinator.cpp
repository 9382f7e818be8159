#include "core/permissions/permission_status_refresh_coordinator.hpp"

namespace orvik::core {

std::shared_ptr<PermissionStatusRefreshCoordinator>
PermissionStatusRefreshCoordinator::create(std::shared_ptr<TaskQueue> workerQueue,
                                           std::shared_ptr<TaskQueue> callbackQueue, Probe probe,
                                           Handler handler) {
    return std::shared_ptr<PermissionStatusRefreshCoordinator>(
        new PermissionStatusRefreshCoordinator(std::move(workerQueue), std::move(callbackQueue),
                                               std::move(probe), std::move(handler)));
}

PermissionStatusRefreshCoordinator::PermissionStatusRefreshCoordinator(
    std::shared_ptr<TaskQueue> workerQueue, std::shared_ptr<TaskQueue> callbackQueue, Probe probe,
    Handler handler)
    : workerQueue_(std::move(workerQueue)), callbackQueue_(std::move(callbackQueue)),
      probe_(std::move(probe)), handler_(std::move(handler)) {}

void PermissionStatusRefreshCoordinator::refresh() {
    {
        std::lock_guard lock(stateLock_);
        if (refreshInFlight_)
            return;
        refreshInFlight_ = true;
    }
    // The work keeps the coordinator alive until its handler has run, so an
    // in-flight refresh is never left half done.
    workerQueue_->async([self = shared_from_this()] {
        auto snapshot = self->probe_();
        self->callbackQueue_->async([self, snapshot] {
            {
                std::lock_guard lock(self->stateLock_);
                self->refreshInFlight_ = false;
            }
            self->handler_(snapshot);
        });
    });
}

} // namespace orvik::core
