#!/usr/bin/env bash
# Fails when a C++ source of the project differs from what clang-format makes
# of it under the repository's .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
folders=(common platform provider keyboard-layout-snapshot tests bench fuzz)
existing=()
for folder in "${folders[@]}"; do
    [[ -d $folder ]] && existing+=("$folder")
done
find "${existing[@]}" \( -name '*.cpp' -o -name '*.hpp' \) -print0 |
    xargs -0 clang-format --dry-run -Werror
