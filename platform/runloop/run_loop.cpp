#include "runloop/run_loop.hpp"

#include <algorithm>

namespace orvik::runloop {

void RunLoop::activateIgnoringOtherApps() {}

int RunLoop::run() {
    if (auto d = delegate())
        d->didFinishLaunching();
    std::unique_lock lock(mutex_);
    while (!terminated_) {
        auto now = std::chrono::steady_clock::now();
        // Due timed work first, in order of due time; cancelled items are dropped.
        auto due = std::find_if(timed_.begin(), timed_.end(),
                                [&](const Timed& t) { return t.due <= now; });
        if (due != timed_.end()) {
            auto earliest =
                std::min_element(timed_.begin(), timed_.end(),
                                 [](const Timed& a, const Timed& b) { return a.due < b.due; });
            auto item = earliest->item;
            timed_.erase(earliest);
            lock.unlock();
            item->perform();
            lock.lock();
            continue;
        }
        if (!posted_.empty()) {
            auto work = std::move(posted_.front());
            posted_.pop_front();
            lock.unlock();
            work();
            lock.lock();
            continue;
        }
        std::erase_if(timed_, [](const Timed& t) { return t.item->isCancelled(); });
        if (timed_.empty()) {
            wake_.wait(lock);
        } else {
            auto next =
                std::min_element(timed_.begin(), timed_.end(),
                                 [](const Timed& a, const Timed& b) { return a.due < b.due; });
            wake_.wait_until(lock, next->due);
        }
    }
    return 0;
}

void RunLoop::postToMain(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(work));
    }
    wake_.notify_all();
}

void RunLoop::scheduleOnMain(std::shared_ptr<platform::WorkItem> item,
                             std::chrono::nanoseconds delay) {
    {
        std::lock_guard lock(mutex_);
        timed_.push_back({std::chrono::steady_clock::now() + delay, std::move(item)});
    }
    wake_.notify_all();
}

void RunLoop::terminate() {
    {
        std::lock_guard lock(mutex_);
        if (terminated_)
            return;
    }
    if (auto d = delegate())
        d->willTerminate();
    {
        std::lock_guard lock(mutex_);
        terminated_ = true;
    }
    wake_.notify_all();
}

} // namespace orvik::runloop
