#include "snapshot/run_snapshot.hpp"

#include "snapshot/read_stable_snapshot.hpp"
#include "snapshot/snapshot_json.hpp"

namespace orvik::keyboard {

int runSnapshot(TextInputSources& sources, std::ostream& out, std::ostream& diagnostics) {
    auto snapshot = readStableSnapshot(sources);
    if (!snapshot) {
        snapshot = readStableSnapshot(sources);
    }
    if (!snapshot) {
        return exitNoSnapshot;
    }
    out << snapshotJson(*snapshot) << '\n';
    out.flush();
    if (!out) {
        // A caller that finds status 0 must be able to rely on having the line.
        diagnostics << "keyboard-layout-snapshot: cannot write to standard output\n";
        return exitNoSnapshot;
    }
    return exitSnapshotPrinted;
}

} // namespace orvik::keyboard
