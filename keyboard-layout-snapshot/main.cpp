// keyboard-layout-snapshot: prints, as one JSON line, the characters the current
// keyboard layout produces on each physical key, unshifted and shifted.
// Arguments are ignored and standard input is not read.
//
// Should encoding the snapshot ever throw, the exception is left uncaught: the
// process then ends abnormally with the exception's text on standard error.

#include "snapshot/run_snapshot.hpp"
#include "xkb/system_input_sources.hpp"

#include <iostream>

int main() {
    const auto sources = orvik::keyboard::makeSystemInputSources();
    return orvik::keyboard::runSnapshot(*sources, std::cout, std::cerr);
}
