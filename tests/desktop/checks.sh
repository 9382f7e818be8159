# Sourced by the desktop scripts' tests: `check DESCRIPTION COMMAND...` runs the
# command, prints the outcome and remembers a failure in `status`.
status=0
check() {
    if "${@:2}"; then
        echo "ok: $1"
    else
        echo "FAILED: $1" >&2
        status=1
    fi
}
