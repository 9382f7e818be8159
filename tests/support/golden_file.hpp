#pragma once

#include <source_location>
#include <string>

namespace orvik::testing {

// Compares a text with the golden file at `path`, relative to the source tree.
// A difference fails the test once, with the unified difference of the file
// and the text (diff -u: the golden file's lines "-", the text's "+"). With
// ORVIK_UPDATE_GOLDEN=1 in the environment the file is written with the text
// instead, its folder made when missing. The failure names the caller's line.
void expectMatchesGolden(const std::string& actual, const std::string& path,
                         std::source_location caller = std::source_location::current());

} // namespace orvik::testing
