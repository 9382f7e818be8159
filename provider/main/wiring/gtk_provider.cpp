#include "wiring/gtk_provider.hpp"

#include "app/entry/entry_point.hpp"
#include "gtk/gtk_main_loop.hpp"
#include "gtk/gtk_user_interface.hpp"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace orvik::wiring {

namespace {

// GTK joins the accessibility bus when it starts unless told not to; the
// variable is put back as it was so that applications launched later are not
// affected.
bool openDisplayOffTheAccessibilityBus() {
    const char* inherited = std::getenv("NO_AT_BRIDGE");
    const std::optional<std::string> saved =
        inherited ? std::optional<std::string>(inherited) : std::nullopt;
    ::setenv("NO_AT_BRIDGE", "1", 1);
    const bool opened = gtk::openDisplay();
    if (saved)
        ::setenv("NO_AT_BRIDGE", saved->c_str(), 1);
    else
        ::unsetenv("NO_AT_BRIDGE");
    return opened;
}

} // namespace

bool opensPermissionWindow(const std::vector<std::string>& arguments) {
    return !arguments.empty() &&
           (arguments.front() == "--permissions" || arguments.front() == "--permission");
}

bool openGtkDisplay(const std::vector<std::string>& arguments) {
    return opensPermissionWindow(arguments) ? gtk::openDisplay()
                                            : openDisplayOffTheAccessibilityBus();
}

int runProviderOnGtk(const std::vector<std::string>& arguments, const PlatformBuilder& build,
                     app::ProviderServices services) {
    gtk::GtkMainLoop mainLoop;
    gtk::GtkUserInterface userInterface(mainLoop);
    return app::runProvider(arguments, build(mainLoop, userInterface), std::move(services));
}

void endProcess(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace orvik::wiring
