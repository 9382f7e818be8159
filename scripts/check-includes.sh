#!/usr/bin/env bash
# Compiles every C++ source file of the build on its own, syntax only, with the
# flags of a build without unity batches: a file that compiles in its batch
# only because an earlier file of the batch included what it uses fails here.
#   check-includes.sh [BUILD_DIR]     (default: build-includes)
# The precompiled third-party headers stay: each file is still checked for
# every header of ours and of the standard library that it uses.
set -euo pipefail
cd "$(dirname "$0")/.."
directory=${1:-build-includes}
cmake -S . -B "$directory" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVIK_UNITY_BUILD=OFF >/dev/null
if grep -q orvik_precompiled_tests "$directory/build.ninja"; then
    cmake --build "$directory" -j2 --target orvik_precompiled_product orvik_precompiled_tests >/dev/null
fi
# One command per source file (a file in several targets is checked once),
# its object output replaced by a syntax-only pass.
python3 - "$directory/compile_commands.json" <<'PYTHON' | xargs -0 -n1 -P2 sh -c
import json, shlex, sys
seen = set()
for entry in json.load(open(sys.argv[1])):
    source = entry["file"]
    if source in seen or not source.endswith(".cpp") or "/CMakeFiles/" in source:
        continue
    seen.add(source)
    words = shlex.split(entry["command"])
    kept = []
    skip = False
    for word in words:
        if skip:
            skip = False
        elif word in ("-o", "-MF", "-MT"):
            skip = True
        elif word != "-MD":
            kept.append(word)
    command = "cd " + shlex.quote(entry["directory"]) + " && " + shlex.join(kept + ["-fsyntax-only"])
    sys.stdout.write(command + " || { echo 'includes: " + source + " does not compile on its own' >&2; exit 255; }\0")
PYTHON
