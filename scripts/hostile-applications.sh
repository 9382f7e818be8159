#!/usr/bin/env bash
# Runs the scripted hostile application (tests/desktop/hostile_peer) in every
# tree shape and answering mode at its large size against the provider on a
# private desktop, and prints each mode's "getAppState" time and the
# provider's peak resident memory; the same checks as the test command's
# small sizes apply. Needs the normal build (bash scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
session=$(mktemp -d)
trap 'bash scripts/desktop-session.sh stop "$session" >/dev/null 2>&1 || true; rm -rf "$session"' EXIT
bash scripts/desktop-session.sh start "$session" >/dev/null
export ORVIK_DESKTOP_SESSION_DIR="$session" ORVIK_HOSTILE_SCALE=large
# The tests run as the stand-in host launched from its desktop file.
export GIO_LAUNCHED_DESKTOP_FILE="$PWD/build/tests/e2e/app.orviktenzel.desktop.desktop"
sh -c 'export GIO_LAUNCHED_DESKTOP_FILE_PID=$$
exec build/bin/linux_e2e_tests --gtest_filter="Modes/HostileApplicationTest.*"' |
    grep -E '^hostile mode|^\[  (PASSED|FAILED) |Failure'
