#include "linux/process/url_opener.hpp"

#include "lowlevel/system/subprocess.hpp"

#include <vector>

namespace orvik::linux_desktop {

bool openUrlWithDesktop(const std::string& url) {
    if (url.empty() || url.front() == '-')
        return false;
    const std::vector<std::vector<std::string>> commands{{"xdg-open", url}, {"gio", "open", url}};
    for (const auto& command : commands) {
        const auto result = lowlevel::runSubprocess(
            {.program = command.front(),
             .arguments = std::vector<std::string>(command.begin() + 1, command.end()),
             .searchPath = true,
             .standardInput = lowlevel::ChildInput::devNull,
             .standardOutput = lowlevel::ChildOutput::inherit,
             .standardError = lowlevel::ChildOutput::inherit});
        // A launcher that is not installed leaves the URL to the next one.
        if (result.error != std::errc::no_such_file_or_directory)
            return result.exitedWithSuccess();
    }
    return false;
}

} // namespace orvik::linux_desktop
