#include "support/golden_file.hpp"

#include "support/child_process.hpp"
#include "support/temporary_folder.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

bool updatingGoldenFiles() {
    const char* update = std::getenv("ORVIK_UPDATE_GOLDEN");
    return update && std::string(update) == "1";
}

void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

} // namespace

void expectMatchesGolden(const std::string& actual, const std::string& path,
                         std::source_location caller) {
    const auto file = std::filesystem::path(ORVIK_SOURCE_DIR) / path;
    if (updatingGoldenFiles()) {
        writeFile(file, actual);
        return;
    }
    if (!std::filesystem::exists(file)) {
        ADD_FAILURE_AT(caller.file_name(), caller.line())
            << "no golden file " << path << " (ORVIK_UPDATE_GOLDEN=1 writes it)";
        return;
    }
    if (readFile(file.string()) == actual)
        return;
    const TemporaryFolder folder;
    const auto actualFile = folder.file("actual");
    writeFile(actualFile, actual);
    const auto difference =
        runToEnd("diff", {"-u", "--label", path, "--label", "actual", file.string(), actualFile});
    ADD_FAILURE_AT(caller.file_name(), caller.line())
        << "the text differs from " << path << " (ORVIK_UPDATE_GOLDEN=1 rewrites it):\n"
        << difference.out << difference.err;
}

} // namespace orvik::testing
