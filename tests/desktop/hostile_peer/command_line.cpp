#include "desktop/hostile_peer/command_line.hpp"

#include <dbus/dbus.h>

#include <string_view>

namespace orvik::hostile_peer {

namespace {

// The value of `--name=VALUE`, if `argument` is that option.
std::optional<std::string_view> valueOf(std::string_view argument, std::string_view name) {
    if (!argument.starts_with(name) || argument.substr(name.size(), 1) != "=") {
        return std::nullopt;
    }
    return argument.substr(name.size() + 1);
}

// Reads one option into `options`; false when it is not one.
bool readOption(std::string_view argument, Options& options) {
    if (argument == "--trace") {
        options.trace = true;
        return true;
    }
    if (const auto value = valueOf(argument, "--bulk")) {
        options.silentBulk = true;
        return *value == "silent";
    }
    if (const auto value = valueOf(argument, "--application-id")) {
        options.applicationId = *value;
        return !value->empty();
    }
    if (const auto value = valueOf(argument, "--window-role")) {
        options.windowRole = *value == "filler" ? ATSPI_ROLE_FILLER : ATSPI_ROLE_FRAME;
        return *value == "filler" || *value == "frame";
    }
    if (const auto value = valueOf(argument, "--shape")) {
        const auto shape = Shape::parse(*value);
        options.shape = shape.value_or(Shape{});
        return shape.has_value();
    }
    if (const auto value = valueOf(argument, "--answers")) {
        const auto answers = AnswerMode::parse(*value);
        options.answers = answers.value_or(AnswerMode{});
        return answers.has_value();
    }
    return false;
}

} // namespace

std::optional<Options> parseCommandLine(std::span<const char* const> arguments) {
    if (arguments.size() < 2) {
        return std::nullopt;
    }
    Options options;
    options.name = arguments[0];
    const auto endpoint = EndpointMode::parse(arguments[1]);
    // Every name the application gives must be UTF-8 to go on the bus.
    if (options.name.empty() || !dbus_validate_utf8(arguments[0], nullptr) || !endpoint) {
        return std::nullopt;
    }
    options.endpoint = *endpoint;
    for (const char* argument : arguments.subspan(2)) {
        if (!readOption(argument, options)) {
            return std::nullopt;
        }
    }
    return options;
}

} // namespace orvik::hostile_peer
