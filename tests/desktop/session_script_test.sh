#!/usr/bin/env bash
# Checks scripts/desktop-session.sh itself on a session without applications:
# "run" passes the command's status on and removes the session directory;
# "stop" ends the processes started inside the session, spares the shell that
# asks for it (which sourced the session's environment) and leaves every other
# process alone.
#   session_script_test.sh PATH-TO-desktop-session.sh
set -euo pipefail
script=${1:?desktop-session.sh}
work=$(mktemp -d)
sleep 300 >/dev/null 2>&1 &
outsider=$!
trap 'kill "$outsider" 2>/dev/null || true; rm -rf "$work"' EXIT
# shellcheck source=tests/desktop/checks.sh
. "$(dirname "$0")/checks.sh"
# shellcheck disable=SC2317 # called through check
not_running() { ! kill -0 "$1" 2>/dev/null; }

export WORK=$work SCRIPT=$script
ran=0
SESSION_APPS="" bash "$script" run -- bash -c '
    echo "$ORVIK_DESKTOP_SESSION" >"$WORK/session"
    sleep 300 </dev/null >/dev/null 2>&1 &
    echo $! >"$WORK/insider"
    bash "$SCRIPT" stop "$ORVIK_DESKTOP_SESSION" || exit 1
    echo alive >"$WORK/asker"
    exit 7' || ran=$?

check "run passes the command's status on ($ran)" test "$ran" = 7
check "stop spared the shell that asked for it" test -f "$work/asker"
check "stop ended a process started inside the session" not_running "$(cat "$work/insider")"
check "stop left an outside process alone" kill -0 "$outsider"
check "run removed the session directory" test ! -e "$(cat "$work/session")"
exit $status
