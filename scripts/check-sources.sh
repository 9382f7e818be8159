#!/usr/bin/env bash
# Fails when a C++ source file is named by no CMakeLists.txt: every library and
# test program lists its sources, so a file that no list names would silently
# never be compiled. A file counts as named when its path relative to the
# folder of a CMakeLists.txt above it (with or without ".cpp") stands there.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
while IFS= read -r file; do
    dir=$(dirname "$file")
    named=0
    while :; do
        list="$dir/CMakeLists.txt"
        [[ "$dir" == . ]] && list=CMakeLists.txt
        if [[ -f "$list" ]]; then
            relative=${file#"$dir"/}
            if grep -qwF -e "$relative" -e "${relative%.cpp}" "$list"; then
                named=1
                break
            fi
        fi
        [[ "$dir" == . ]] && break
        dir=$(dirname "$dir")
    done
    if ((!named)); then
        echo "sources: $file is named by no CMakeLists.txt" >&2
        status=1
    fi
done < <(git ls-files --cached --others --exclude-standard -- '*.cpp')
exit $status
