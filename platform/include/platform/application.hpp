#pragma once

#include "platform/workspace.hpp"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace orvik::platform {

// Callbacks of the application object, all on the main thread.
class ApplicationDelegate {
  public:
    virtual ~ApplicationDelegate() = default;
    virtual void didFinishLaunching() {}
    virtual void didBecomeActive() {}
    virtual bool shouldTerminateAfterLastWindowClosed() { return false; }
    virtual void willTerminate() {}
};

// A unit of work that can be cancelled from any thread; cancelling one that
// has already started has no effect on that run.
class WorkItem {
  public:
    explicit WorkItem(std::function<void()> body) : body_(std::move(body)) {}
    void cancel() { cancelled_.store(true); }
    bool isCancelled() const { return cancelled_.load(); }
    // Runs the body unless cancelled.
    void perform() {
        if (!isCancelled())
            body_();
    }

  private:
    std::function<void()> body_;
    std::atomic<bool> cancelled_{false};
};

// The application object and its main loop. `run` and `terminate` are called
// on the main thread; `postToMain` and `scheduleOnMain` from any thread.
class Application {
  public:
    virtual ~Application() = default;

    // The delegate is held weakly: a delegate that has gone receives nothing.
    virtual void setDelegate(std::weak_ptr<ApplicationDelegate> delegate) = 0;
    virtual void setActivationPolicy(ActivationPolicy policy) = 0;
    virtual void activateIgnoringOtherApps() = 0;

    // Runs the main loop: tells the delegate that launching finished, then
    // serves posted and scheduled work until terminated. Answers the exit status.
    virtual int run() = 0;
    virtual void postToMain(std::function<void()> work) = 0;
    // Runs the item on the main thread after the delay unless it is cancelled first.
    virtual void scheduleOnMain(std::shared_ptr<WorkItem> item, std::chrono::nanoseconds delay) = 0;
    // Tells the delegate the application will terminate, then ends the main
    // loop with status 0.
    virtual void terminate() = 0;
};

} // namespace orvik::platform
