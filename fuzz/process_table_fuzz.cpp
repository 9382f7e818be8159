// The kernel's process files as a process shapes them: /proc/PID/stat, whose
// name field is the process's own, and /proc/PID/cmdline, its arguments.
#include "fuzz_check.hpp"

#include "lowlevel/system/process_table.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using orvik::fuzz::require;
namespace lowlevel = orvik::lowlevel;

namespace {

void checkStatus(std::string_view content) {
    if (const auto parent = lowlevel::parentFromStatFile(content)) {
        require(*parent >= 0, "a parent is never negative");
        const auto fields = content.substr(content.rfind(')') + 1);
        require(fields.size() > 3 && std::stoll(std::string(fields.substr(3))) == *parent,
                "the parent is the decimal field after the state");
    }
    // Whatever a process names itself, the fields after the name decide.
    const std::string named = "4711 (" + std::string(content) + ") S 812 4711 0\n";
    require(lowlevel::parentFromStatFile(named) == 812, "the name cannot hide the parent");
}

void checkCommandLine(std::string_view content) {
    const std::string text = lowlevel::commandLineFromProcFile(content);
    const auto kept = content.find_last_not_of('\0');
    require(text.size() == (kept == std::string_view::npos ? 0 : kept + 1),
            "only the NULs at the end are dropped");
    for (std::size_t i = 0; i < text.size(); ++i)
        require(text[i] == (content[i] == '\0' ? ' ' : content[i]),
                "every other NUL becomes a space, every other byte stays");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    checkStatus(content);
    checkCommandLine(content);
    return 0;
}
