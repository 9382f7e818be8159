#!/usr/bin/env bash
# Checks that every C++ file of a unity batch compiles on its own: a file that
# compiles in its batch only because an earlier file of the batch included
# what it uses fails here. Reads the batches and their compile commands from a
# configured build (default: build, the normal configuration; its precompiled
# headers must be built) and compiles, syntax only and two at a time, each
# file that has another before it in its batch: the first file of a batch has
# nothing to borrow, and the files kept out of batches are compiled on their
# own by the build itself.
#   check-includes.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
directory=${1:-build}
if [[ ! -f "$directory/compile_commands.json" ]]; then
    echo "check-includes.sh: no $directory/compile_commands.json (build first)" >&2
    exit 2
fi
python3 - "$directory/compile_commands.json" <<'PYTHON' | xargs -0 -r -n1 -P2 sh -c
import json, re, shlex, sys
checked = 0
for entry in json.load(open(sys.argv[1])):
    batch = entry["file"]
    if not re.search(r"/Unity/unity_\d+_cxx\.cxx$", batch):
        continue
    members = re.findall(r'^#include "(.*)"$', open(batch).read(), re.MULTILINE)
    words = shlex.split(entry["command"])
    if words[0].endswith("ccache"):
        words = words[1:]
    # The batch's own command, its output and dependency file left out.
    flags = []
    skip = False
    for word in words:
        if skip:
            skip = False
        elif word in ("-o", "-MF", "-MT"):
            skip = True
        elif word not in ("-MD", "-c", batch):
            flags.append(word)
    checked += len(members) - 1
    for member in members[1:]:
        command = shlex.join(flags + ["-fsyntax-only", member])
        failure = f"echo 'includes: {member} does not compile on its own' >&2; exit 255"
        sys.stdout.write(f"cd {shlex.quote(entry['directory'])} && {command} || {{ {failure}; }}\0")
# Said before the compiles run, so that a build without batches (nothing to
# check) is not mistaken for a check that passed.
print(f"check-includes.sh: {checked} files follow another in their batch", file=sys.stderr)
PYTHON
