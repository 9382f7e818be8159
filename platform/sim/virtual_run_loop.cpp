/*
 * Runs posted and scheduled work against a virtual clock. The queues, clock and flags share
 * mutex_, which is released before work or a delegate is called, so that callbacks can post,
 * schedule or terminate without deadlock. advance() and run() both go through runOne(), which
 * takes posted work first and then the earliest due item. Once terminated_ is set, runOne()
 * refuses work and the clock stands still.
 */
#include "sim/virtual_run_loop.hpp"

#include <algorithm>

namespace orvik::sim {

void VirtualRunLoop::activateIgnoringOtherApps() {
    {
        std::lock_guard lock(mutex_);
        if (active_)
            return;
        active_ = true;
    }
    postToMain([this] {
        if (auto d = delegate())
            d->didBecomeActive();
    });
}

void VirtualRunLoop::becomeActive() {
    {
        std::lock_guard lock(mutex_);
        // Clearing the flag makes the activation be announced again even when the application is
        // already active; runPending() then delivers it before this returns.
        active_ = false;
    }
    activateIgnoringOtherApps();
    runPending();
}

void VirtualRunLoop::postToMain(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(work));
}

void VirtualRunLoop::scheduleOnMain(std::shared_ptr<platform::WorkItem> item, Duration delay) {
    std::lock_guard lock(mutex_);
    // Due times are absolute: a 5 ms delay given when the clock reads 3 ms falls due at 8 ms. A
    // negative delay counts as zero.
    timed_.push_back({now_ + std::max(delay, Duration{0}), nextSequence_++, std::move(item)});
}

void VirtualRunLoop::terminate() {
    {
        std::lock_guard lock(mutex_);
        if (terminated_)
            return;
    }
    if (auto d = delegate())
        d->willTerminate();
    std::lock_guard lock(mutex_);
    terminated_ = true;
}

bool VirtualRunLoop::runOne(Duration until) {
    std::unique_lock lock(mutex_);
    if (terminated_)
        return false;
    if (!posted_.empty()) {
        auto work = std::move(posted_.front());
        posted_.pop_front();
        lock.unlock();
        work();
        return true;
    }
    // Cancelled items go first, so that one of them cannot move the clock to its due time.
    std::erase_if(timed_, [](const Timed& t) { return t.item->isCancelled(); });
    auto earliest =
        std::min_element(timed_.begin(), timed_.end(), [](const Timed& a, const Timed& b) {
            return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
        });
    if (earliest == timed_.end() || earliest->due > until)
        return false;
    // The shared pointer is copied out because erase() invalidates the iterator and the item must
    // stay alive while it runs.
    auto item = earliest->item;
    now_ = std::max(now_, earliest->due);
    timed_.erase(earliest);
    lock.unlock();
    item->perform();
    return true;
}

void VirtualRunLoop::launch() {
    if (auto d = delegate())
        d->didFinishLaunching();
}

void VirtualRunLoop::advance(Duration duration) {
    Duration until;
    {
        std::lock_guard lock(mutex_);
        until = now_ + duration;
    }
    while (runOne(until)) {
    }
    std::lock_guard lock(mutex_);
    if (!terminated_)
        now_ = std::max(now_, until);
}

void VirtualRunLoop::setRunLimit(Duration limit) {
    std::lock_guard lock(mutex_);
    runLimit_ = limit;
}

int VirtualRunLoop::run() {
    launch();
    Duration limit;
    {
        std::lock_guard lock(mutex_);
        limit = runLimit_;
    }
    while (!isTerminated() && now() < limit) {
        // With nothing due by the limit, the clock jumps straight to it and the loop ends.
        if (!runOne(limit))
            advance(limit - now());
    }
    return isTerminated() ? 0 : 1;
}

VirtualRunLoop::Duration VirtualRunLoop::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

bool VirtualRunLoop::isTerminated() const {
    std::lock_guard lock(mutex_);
    return terminated_;
}

std::size_t VirtualRunLoop::pendingWorkItems() const {
    std::lock_guard lock(mutex_);
    return std::count_if(timed_.begin(), timed_.end(),
                         [](const Timed& t) { return !t.item->isCancelled(); });
}

} // namespace orvik::sim
