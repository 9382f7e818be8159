#!/usr/bin/env bash
# Builds the fuzz targets with clang (build-fuzz/) and runs each for SECONDS, one after the other:
# `fuzz.sh SECONDS [TARGET...]` (all targets when none is named). Grown corpora and findings stay
# in build-fuzz/campaign/<target>; extra libFuzzer flags can be given in FUZZ_FLAGS.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: fuzz.sh SECONDS [TARGET...]}
shift
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(request_line_fuzz json_value_fuzz param_readers_fuzz agent_token_fuzz render_text_fuzz
    scene_loader_fuzz action_text_fuzz process_table_fuzz)
fi
bash scripts/build.sh fuzz
for target in "${targets[@]}"; do
  echo "== $target"
  # shellcheck disable=SC2086
  bash scripts/fuzz-run.sh "build-fuzz/bin/$target" "$seconds" "build-fuzz/campaign/$target" \
    ${FUZZ_FLAGS:-}
done
