#pragma once

#include "app/provider.hpp"
#include "desktop/desktop_session.hpp"
#include "gtk/gtk_main_loop.hpp"
#include "gtk/gtk_user_interface.hpp"
#include "linux/linux_desktop.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace orvik::bench {

// The provider on the private desktop's Linux backend, in this process. A
// request line is answered as the agent socket answers it (decoded, token
// checked, run under the provider lock, the response serialized), without the
// socket itself. The main loop and the user interface are GTK's, as the
// provider program wires them on this desktop; "getAppState" posts nothing to
// the main thread and shows no window, so they are never run or shown.
class DesktopProvider {
  public:
    // Changes the platform the provider is given, for a bench that stands in
    // for one of the backend's services.
    using PlatformChange = std::function<platform::Platform(const platform::Platform&)>;

    explicit DesktopProvider(const desktop_test::DesktopSession& session,
                             const PlatformChange& change = {});

    // The response line to one request line of an authorized peer.
    std::string answer(const std::string& requestLine);
    // The request line of method `method` with `params`, carrying the session's token.
    std::string requestLine(const std::string& method, const nlohmann::json& params);

    // How many D-Bus method calls the accessibility service has sent so far.
    std::uint64_t accessibilityCalls() { return desktop_->accessibilityCalls(); }

  private:
    std::unique_ptr<linux_desktop::LinuxDesktop> desktop_;
    gtk::GtkMainLoop mainLoop_;
    gtk::GtkUserInterface userInterface_{mainLoop_};
    std::unique_ptr<app::Provider> provider_;
    std::mutex providerLock_;
    std::int64_t nextId_ = 1;
};

} // namespace orvik::bench
