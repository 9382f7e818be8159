#include "lowlevel/system/process_table.hpp"

#include "lowlevel/system/read_file.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace orvik::lowlevel {

namespace {

// More than the kernel writes before the parent's field, whatever the name.
constexpr std::size_t longestStatus = 4096;

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

std::string procPath(pid_t pid, const char* entry) {
    return "/proc/" + std::to_string(pid) + "/" + entry;
}

std::string commandLineFromProcFile(std::string_view content) {
    content.remove_suffix(content.size() - (content.find_last_not_of('\0') + 1));
    std::string commandLine(content);
    std::replace(commandLine.begin(), commandLine.end(), '\0', ' ');
    return commandLine;
}

std::optional<pid_t> parentFromStatFile(std::string_view content) {
    const auto nameEnd = content.rfind(')');
    if (nameEnd == std::string_view::npos)
        return std::nullopt;
    // " S 1234 ": the state is one character, the parent decimal digits.
    std::string_view fields = content.substr(nameEnd + 1);
    if (fields.size() < 3 || fields[0] != ' ' || fields[1] == ' ' || fields[2] != ' ')
        return std::nullopt;
    fields.remove_prefix(3);
    const auto digits = std::find_if_not(fields.begin(), fields.end(), isDigit) - fields.begin();
    // The parent's field must end in a space: one cut short is not the parent.
    if (digits == 0 || static_cast<std::size_t>(digits) == fields.size() || fields[digits] != ' ')
        return std::nullopt;
    pid_t parent = 0;
    const auto [end, error] = std::from_chars(fields.data(), fields.data() + digits, parent);
    if (error != std::errc() || end != fields.data() + digits)
        return std::nullopt;
    return parent;
}

std::optional<std::string> processCommandLine(pid_t pid) {
    if (pid <= 0)
        return std::nullopt;
    const auto content = readFileBounded(procPath(pid, "cmdline"), longestCommandLine);
    if (!content)
        return std::nullopt;
    return commandLineFromProcFile(*content);
}

std::optional<pid_t> processParentId(pid_t pid) {
    if (pid <= 0)
        return std::nullopt;
    const auto content = readFileBounded(procPath(pid, "stat"), longestStatus);
    return content ? parentFromStatFile(*content) : std::nullopt;
}

} // namespace orvik::lowlevel
