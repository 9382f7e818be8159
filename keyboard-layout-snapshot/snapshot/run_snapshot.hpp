#pragma once

#include "layer/text_input_sources.hpp"

#include <ostream>

namespace orvik::keyboard {

inline constexpr int exitSnapshotPrinted = 0;
// No stable reading in two attempts, or the line could not be written.
inline constexpr int exitNoSnapshot = 1;

// The program: reads a stable snapshot in at most two attempts and writes it to
// `out` as one JSON line. Writes nothing when both attempts were unstable.
// Returns the exit status.
int runSnapshot(TextInputSources& sources, std::ostream& out, std::ostream& diagnostics);

} // namespace orvik::keyboard
