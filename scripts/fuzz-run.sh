#!/usr/bin/env bash
# Runs one fuzz target for a number of seconds: `fuzz-run.sh BINARY SECONDS WORK_DIR [libFuzzer flags]`.
# New inputs are kept in WORK_DIR; the target's committed seeds in fuzz/corpus are read, never written.
# Exits non-zero when the target finds a crash, a leak or undefined behaviour (the input is saved
# in WORK_DIR/findings).
set -euo pipefail
binary=$1 seconds=$2 work=$3
shift 3
fuzz_dir="$(cd "$(dirname "$0")/../fuzz" && pwd)"
name=$(basename "$binary")
# Longest input worth trying and the dictionary of each target.
case "$name" in
  request_line_fuzz | json_value_fuzz | param_readers_fuzz) options=(-max_len=8192 -dict="$fuzz_dir/json.dict") ;;
  scene_loader_fuzz) options=(-max_len=16384 -dict="$fuzz_dir/scene.dict") ;;
  agent_token_fuzz | action_text_fuzz | process_table_fuzz) options=(-max_len=1024) ;;
  render_text_fuzz) options=(-max_len=4096) ;;
  *) echo "fuzz-run.sh: unknown target $name" >&2; exit 2 ;;
esac
mkdir -p "$work/corpus" "$work/findings"
# The time limit of one input is generous: on a shared, loaded machine a short input can wait
# seconds for the processor, and a real hang still shows.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}
exec "$binary" "${options[@]}" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$work/findings/" "$@" "$work/corpus" "$fuzz_dir/corpus/$name"
