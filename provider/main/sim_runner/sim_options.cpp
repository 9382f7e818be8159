#include "sim_options.hpp"

#include "core/text/decimal_integer.hpp"

namespace orvik::simexe {

namespace {

std::optional<TrustedProcess> parseTrusted(const std::string& text) {
    const auto equals = text.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == text.size())
        return std::nullopt;
    const auto pid = core::parseDecimalInteger<pid_t>(std::string_view(text).substr(0, equals));
    if (!pid || *pid <= 0)
        return std::nullopt;
    return TrustedProcess{*pid, text.substr(equals + 1)};
}

} // namespace

ParsedSimOptions parseSimOptions(const std::vector<std::string>& arguments) {
    SimOptions options;
    bool haveScene = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const auto& argument = arguments[i];
        if (argument == "--") {
            if (!haveScene)
                return std::string("--scene FILE is required");
            options.providerArguments.assign(arguments.begin() + static_cast<long>(i) + 1,
                                             arguments.end());
            return options;
        }
        if (argument == "--help" || argument == "-h")
            return HelpRequested{};
        const bool takesValue = argument == "--scene" || argument == "--trust";
        if (!takesValue)
            return "unknown option '" + argument + "'";
        if (i + 1 == arguments.size())
            return argument + " needs a value";
        const auto& value = arguments[++i];
        if (argument == "--scene") {
            if (haveScene)
                return std::string("--scene given more than once");
            options.scenePath = value;
            haveScene = true;
        } else if (auto trusted = parseTrusted(value)) {
            options.trusted.push_back(*trusted);
        } else {
            return "--trust expects PID=BUNDLE_ID with a positive process id, got '" + value + "'";
        }
    }
    return std::string("expected -- before the provider arguments");
}

} // namespace orvik::simexe
