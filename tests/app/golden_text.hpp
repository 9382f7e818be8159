#pragma once

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace orvik::app::testing {

inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Compares a text with the golden file at `path` (relative to the source
// tree) line by line and reports each differing line with its number. With
// ORVIK_UPDATE_GOLDEN=1 in the environment the file is rewritten instead.
inline void expectMatchesGolden(const std::string& actual, const std::string& path) {
    const std::string file = std::string(ORVIK_SOURCE_DIR) + "/" + path;
    if (const char* update = std::getenv("ORVIK_UPDATE_GOLDEN");
        update && update == std::string("1")) {
        std::ofstream(file, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << "cannot read " << file;
    std::stringstream expected;
    expected << in.rdbuf();
    const auto want = splitLines(expected.str());
    const auto got = splitLines(actual);
    for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        const auto w = i < want.size() ? want[i] : "<no line>";
        const auto g = i < got.size() ? got[i] : "<no line>";
        EXPECT_EQ(g, w) << path << " line " << i + 1;
    }
    EXPECT_EQ(actual, expected.str()) << "same lines, different line ends";
}

} // namespace orvik::app::testing
