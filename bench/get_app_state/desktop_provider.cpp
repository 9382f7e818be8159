/*
 * Answers provider requests inside the calling process. The constructor opens the desktop that the
 * session names by its display and bus address, and builds the provider on that desktop's
 * platform. requestLine writes a request as JSON, and answer decodes such a line, has it handled
 * under the lock and returns the serialized response. Both use the same token, so lines from
 * requestLine pass the token check.
 */
#include "desktop_provider.hpp"

#include "app/server/handle_request.hpp"
#include "core/wire/request.hpp"
#include "core/wire/serialize.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace orvik::bench {

namespace {

// The agent session's token; any token serves as long as requests carry it.
constexpr std::string_view sessionToken = "get-app-state-bench";

} // namespace

DesktopProvider::DesktopProvider(const desktop_test::DesktopSession& session,
                                 const PlatformChange& change)
    : desktop_(linux_desktop::LinuxDesktop::open(session.variable("DISPLAY"),
                                                 session.variable("DBUS_SESSION_BUS_ADDRESS"))) {
    if (!desktop_)
        throw std::runtime_error("cannot open the desktop on display " +
                                 session.variable("DISPLAY"));
    const auto platform = desktop_->platform(mainLoop_, userInterface_);
    // An empty `change`, the default, leaves the backend's platform as it is.
    provider_ = std::make_unique<app::Provider>(change ? change(platform) : platform);
}

// Ids count up from 1 with each line built, whether or not it is ever answered.
std::string DesktopProvider::requestLine(const std::string& method, const nlohmann::json& params) {
    return nlohmann::json{
        {"id", nextId_++}, {"method", method}, {"params", params}, {"token", sessionToken}}
        .dump();
}

std::string DesktopProvider::answer(const std::string& requestLine) {
    const auto request = core::decodeRequest(requestLine);
    if (!request)
        throw std::invalid_argument("not a request line: " + requestLine);
    const auto outcome = app::handleRequest(
        [this](const std::string& method, const core::Params& params) {
            return provider_->handle(method, params);
        },
        providerLock_, *request, std::string(sessionToken), core::PeerCheck::authorized);
    // Serializing can fail, and that throws rather than returning an empty line.
    auto line = core::serializeResponse(outcome.response);
    if (!line)
        throw std::runtime_error("the response to " + request->method + " cannot be written");
    return *line;
}

} // namespace orvik::bench
