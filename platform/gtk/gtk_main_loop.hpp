#pragma once

#include "platform/application_base.hpp"

#include <memory>

namespace orvik::gtk {

// Opens the default display for GTK; false when none is reachable.
bool openDisplay();

// The application main loop on GTK's own: GTK owns the main thread, posted
// work runs as idle sources and delayed work as timeouts. GTK has no
// activation policies: every application with a window is regular.
class GtkMainLoop final : public platform::ApplicationBase {
  public:
    void activateIgnoringOtherApps() override;
    int run() override;
    void postToMain(std::function<void()> work) override;
    void scheduleOnMain(std::shared_ptr<platform::WorkItem> item,
                        std::chrono::nanoseconds delay) override;
    void terminate() override;

    // A window of the application became the active one.
    void windowBecameActive();

  private:
    bool terminated_ = false;
};

} // namespace orvik::gtk
