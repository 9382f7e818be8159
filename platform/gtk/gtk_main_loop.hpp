#pragma once

#include "platform/application.hpp"

#include <memory>
#include <optional>

namespace orvik::gtk {

// Opens the default display for GTK; false when none is reachable.
bool openDisplay();

// The application main loop on GTK's own: GTK owns the main thread, posted
// work runs as idle sources and delayed work as timeouts.
class GtkMainLoop final : public platform::Application {
  public:
    void setDelegate(std::weak_ptr<platform::ApplicationDelegate> delegate) override;
    void setActivationPolicy(platform::ActivationPolicy policy) override;
    void activateIgnoringOtherApps() override;
    int run() override;
    void postToMain(std::function<void()> work) override;
    void scheduleOnMain(std::shared_ptr<platform::WorkItem> item,
                        std::chrono::nanoseconds delay) override;
    void terminate() override;

    // A window of the application became the active one.
    void windowBecameActive();

  private:
    std::shared_ptr<platform::ApplicationDelegate> delegate() const { return delegate_.lock(); }

    std::weak_ptr<platform::ApplicationDelegate> delegate_;
    std::optional<platform::ActivationPolicy> policy_;
    bool terminated_ = false;
};

} // namespace orvik::gtk
