#pragma once

#include "app/provider.hpp"
#include "core/wire/json_value.hpp"
#include "core/wire/provider_error.hpp"
#include "platform/window_server.hpp"
#include "platform/workspace.hpp"
#include "sim/desktop.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

namespace orvik::app::testing {

// A regular, alive application.
inline platform::RunningApplication runningApp(pid_t pid, std::optional<std::string> name,
                                               std::optional<std::string> bundleId = std::nullopt,
                                               bool active = false) {
    platform::RunningApplication app;
    app.pid = pid;
    app.localizedName = std::move(name);
    app.bundleIdentifier = std::move(bundleId);
    app.isActive = active;
    return app;
}

// A well-formed window-list entry: opaque, shared and on screen.
struct WindowEntry {
    std::uint32_t id = 0;
    pid_t pid = 0;
    Rect bounds{0, 0, 800, 600};
    std::int64_t layer = 0;
    std::optional<std::string> title{};

    platform::WindowInfo info() const {
        return {.ownerPid = pid,
                .number = id,
                .layer = layer,
                .bounds = bounds,
                .alpha = 1.0,
                .sharingState = 1,
                .isOnScreen = true,
                .name = title};
    }
};

// Parameters as a request line carries them, written as JSON text.
inline core::Params paramsFrom(const std::string& json) {
    return std::get<core::Params>(core::decodeJSONValue(nlohmann::json::parse(json))->value);
}

// Runs `body` and expects a ProviderError with that code and message.
template <typename Body>
void expectProviderError(Body&& body, const std::string& code, const std::string& message) {
    try {
        body();
        ADD_FAILURE() << "expected " << code << ": " << message;
    } catch (const core::ProviderError& error) {
        EXPECT_EQ(core::wireText(error.code()), code);
        EXPECT_EQ(error.message(), message);
    }
}

} // namespace orvik::app::testing
