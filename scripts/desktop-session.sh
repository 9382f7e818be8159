#!/usr/bin/env bash
# A private headless desktop for tests and the demo: Xvfb on a free display, a
# session D-Bus, the accessibility bus, the openbox window manager and real GTK
# applications, all inside one session directory.
#
#   desktop-session.sh start DIR       starts a session in DIR and writes DIR/env
#                                      (shell "export" lines) once every
#                                      application shows a window
#   desktop-session.sh stop DIR        ends exactly the processes that session started
#   desktop-session.sh run -- CMD...   starts a session in a new temporary folder,
#                                      runs CMD in it, stops it, removes the folder
#                                      (kept with SESSION_KEEP=1), exits with CMD's status
#
# Settings (environment):
#   SESSION_APPS="a b"        applications: widget-factory mousepad zenity (default: all three)
#   SESSION_SCREEN=WxHxD      Xvfb screen (default 1600x1200x24; the widget factory
#                             needs 1366 pixels of width)
#   SESSION_TIMEOUT=SECONDS   how long each start-up step may take (default 60)
#
# Every process the session starts carries ORVIK_DESKTOP_SESSION=DIR in its
# environment, and so do their children and the services D-Bus activates for
# them. `stop` ends by pid the processes whose environment holds exactly that
# marker: TERM first, KILL for those still there after a grace period. The
# session directory also keeps each started program's log and pid file, the
# applications' output (zenity prints its entry to DIR/zenity.out) and the
# mousepad document DIR/note.txt.
set -euo pipefail

readonly marker_name=ORVIK_DESKTOP_SESSION
readonly session_mark_file=.orvik-desktop-session
timeout_seconds=${SESSION_TIMEOUT:-60}

log() { printf 'desktop-session: %s\n' "$*" >&2; }
fail() {
    log "$*"
    exit 1
}
now() { date +%s.%N; }
seconds_since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }'; }

# Polls COMMAND... every 50 ms until it succeeds; fails after the step timeout.
wait_until() {
    local deadline=$((SECONDS + timeout_seconds))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

# ---------------------------------------------------------------- processes

# Fills `session_processes` with the pids whose environment holds this
# session's marker. Uses only shell builtins: a forked subshell or a child of
# this script could carry the marker itself. Leaves out this script and its
# ancestors, so that a shell that sourced DIR/env can stop the session safely.
find_session_processes() {
    local marker="$marker_name=$1" pid entry key value
    local -A spared=()
    pid=$$
    while [[ -n $pid && $pid != 0 ]]; do
        spared[$pid]=1
        value=""
        while read -r key value; do
            [[ $key == PPid: ]] && break
            value=""
        done 2>/dev/null <"/proc/$pid/status" || true
        pid=$value
    done
    session_processes=()
    local entries=()
    for entry in /proc/[0-9]*; do
        pid=${entry#/proc/}
        [[ -n ${spared[$pid]:-} ]] && continue
        mapfile -d '' -t entries 2>/dev/null <"$entry/environ" || continue
        for value in "${entries[@]}"; do
            if [[ $value == "$marker" ]]; then
                session_processes+=("$pid")
                break
            fi
        done
    done
}

signal_session() {
    local pid
    for pid in "${session_processes[@]}"; do kill "-$1" "$pid" 2>/dev/null || true; done
}

session_is_gone() {
    find_session_processes "$1"
    ((${#session_processes[@]} == 0))
}

# Ends the session's processes; fails when there is no session in DIR or some survive.
stop_session() {
    local dir=$1 timeout_seconds=3
    if [[ ! -f $dir/$session_mark_file ]]; then
        log "no session in $dir"
        return 1
    fi
    rm -f "$dir/env"
    find_session_processes "$dir"
    signal_session TERM
    if ! wait_until session_is_gone "$dir"; then
        log "killing ${session_processes[*]}, still running after TERM"
        signal_session KILL
        if ! wait_until session_is_gone "$dir"; then
            log "processes ${session_processes[*]} survived KILL"
            return 1
        fi
    fi
    rm -rf "${dir:?}/runtime"
    log "stopped the session in $dir"
}

# ------------------------------------------------------- accessibility bus

a11y_address=""

a11y_call() {
    dbus-send --bus="$a11y_address" --print-reply --reply-timeout=1000 "$@" 2>/dev/null
}

read_a11y_address() {
    a11y_address=$(dbus-send --session --print-reply=literal --reply-timeout=1000 \
        --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ') ||
        return 1
    [[ -n $a11y_address ]]
}

# Prints "BUS PATH" for each child of an accessible object.
a11y_children() {
    a11y_call --dest="$1" "$2" org.a11y.atspi.Accessible.GetChildren |
        awk '$1 == "string" { bus = $2 } $1 == "object" { print bus, $3 }' | tr -d '"'
}

a11y_name() {
    a11y_call --dest="$1" "$2" org.freedesktop.DBus.Properties.Get \
        string:org.a11y.atspi.Accessible string:Name | sed -n 's/^ *variant *string "\(.*\)"$/\1/p'
}

# Succeeds when the object's states hold SHOWING (state 25, in the first word).
a11y_showing() {
    local low
    low=$(a11y_call --dest="$1" "$2" org.a11y.atspi.Accessible.GetState |
        awk '$1 == "uint32" { print $2; exit }')
    [[ -n $low ]] && ((low >> 25 & 1))
}

# Succeeds when every application named in `pending_apps` is registered on the
# accessibility bus with a showing window; removes those found from the list.
pending_apps_show() {
    local bus path name window_bus window_path
    while read -r bus path; do
        name=$(a11y_name "$bus" "$path") || continue
        [[ -n ${pending_apps[$name]:-} ]] || continue
        while read -r window_bus window_path; do
            if a11y_showing "$window_bus" "$window_path"; then
                log "$name shows a window after $(seconds_since "${pending_apps[$name]}") s"
                unset "pending_apps[$name]"
                break
            fi
        done < <(a11y_children "$bus" "$path")
    done < <(a11y_children org.a11y.atspi.Registry /org/a11y/atspi/accessible/root)
    ((${#pending_apps[@]} == 0))
}

# ------------------------------------------------------------------ start

# Starts PROGRAM... in the background as session process NAME: no terminal,
# output to DIR/NAME.log (standard output to OUT when given), pid in DIR/NAME.pid.
launch() {
    local name=$1 out=$2
    shift 2
    if [[ -n $out ]]; then
        "$@" </dev/null >"$out" 2>"$dir/$name.log" &
    else
        "$@" </dev/null >"$dir/$name.log" 2>&1 &
    fi
    echo $! >"$dir/$name.pid"
}

window_manager_runs() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Refuses a directory that holds anything but a stopped session of ours, whose
# files it then replaces.
prepare_directory() {
    if [[ -e $dir && -n $(ls -A "$dir") ]]; then
        [[ -f $dir/$session_mark_file ]] || fail "$dir is not empty and holds no desktop session"
        session_is_gone "$dir" || fail "a session is still running in $dir (stop it with: $0 stop $dir)"
        find "$dir" -mindepth 1 -delete
    fi
    mkdir -p "$dir"
    chmod 700 "$dir"
    touch "$dir/$session_mark_file"
}

start_session() {
    dir=$(realpath -m "$1")
    prepare_directory
    local started
    started=$(now)
    export "$marker_name=$dir"

    # Xvfb takes the first free display and writes its number once it accepts clients.
    local display_pipe="$dir/display.fifo"
    mkfifo "$display_pipe"
    Xvfb -displayfd 3 -screen 0 "${SESSION_SCREEN:-1600x1200x24}" -nolisten tcp -noreset \
        +extension COMPOSITE +extension RANDR +extension XTEST \
        3>"$display_pipe" </dev/null >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/xvfb.pid"
    local display=""
    read -r -t "$timeout_seconds" display <"$display_pipe" || true
    rm -f "$display_pipe"
    [[ -n $display ]] || fail "Xvfb reported no display (see $dir/xvfb.log)"
    export DISPLAY=":$display"
    log "Xvfb on $DISPLAY after $(seconds_since "$started") s"

    # A private runtime directory and settings that keep the applications off
    # the user's dconf, configuration and caches.
    export XDG_RUNTIME_DIR="$dir/runtime" XDG_CONFIG_HOME="$dir/config"
    export XDG_CACHE_HOME="$dir/cache" XDG_DATA_HOME="$dir/data"
    mkdir -m 700 "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
    export GSETTINGS_BACKEND=memory GDK_BACKEND=x11 NO_AT_BRIDGE=0

    # The session bus stays in the foreground of its own job and prints its address.
    launch dbus "$dir/dbus.address" dbus-daemon --session --nofork --nopidfile --print-address=1
    wait_until test -s "$dir/dbus.address" || fail "the session bus did not start"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dir/dbus.address")
    export DBUS_SESSION_BUS_ADDRESS

    # The accessibility bus; toolkits that expose their tree only on request
    # (Qt, Chromium) read org.a11y.Status.IsEnabled.
    launch a11y "" /usr/libexec/at-spi-bus-launcher --launch-immediately
    wait_until read_a11y_address || fail "the accessibility bus did not start (see $dir/a11y.log)"
    dbus-send --session --type=method_call --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
        variant:boolean:true
    log "accessibility bus after $(seconds_since "$started") s"

    # The window manager provides stacking, activation and focus (EWMH).
    launch wm "" openbox --sm-disable
    wait_until window_manager_runs || fail "openbox did not start (see $dir/wm.log)"
    log "openbox after $(seconds_since "$started") s"

    declare -gA pending_apps=()
    local app
    for app in ${SESSION_APPS-widget-factory mousepad zenity}; do
        case $app in
        widget-factory)
            launch widget-factory "" gtk3-widget-factory
            pending_apps[gtk3-widget-factory]=$(now)
            ;;
        mousepad)
            touch "$dir/note.txt"
            launch mousepad "" mousepad --disable-server "$dir/note.txt"
            pending_apps[mousepad]=$(now)
            ;;
        zenity)
            launch zenity "$dir/zenity.out" zenity --entry --title="Zenity entry" --text="Type here"
            pending_apps[zenity]=$(now)
            ;;
        *) fail "unknown application $app (known: widget-factory mousepad zenity)" ;;
        esac
    done
    wait_until pending_apps_show ||
        fail "no window in the accessibility tree from: ${!pending_apps[*]} (see the logs in $dir)"

    {
        printf 'export %s=%q\n' DISPLAY "$DISPLAY" \
            DBUS_SESSION_BUS_ADDRESS "$DBUS_SESSION_BUS_ADDRESS" \
            XDG_RUNTIME_DIR "$XDG_RUNTIME_DIR" XDG_CONFIG_HOME "$XDG_CONFIG_HOME" \
            XDG_CACHE_HOME "$XDG_CACHE_HOME" XDG_DATA_HOME "$XDG_DATA_HOME" \
            GSETTINGS_BACKEND memory GDK_BACKEND x11 NO_AT_BRIDGE 0 "$marker_name" "$dir"
    } >"$dir/env.partial"
    mv "$dir/env.partial" "$dir/env"
    log "session ready in $dir after $(seconds_since "$started") s"
}

# Starts in a subshell, so that the session's variables stay out of this
# script's own environment; a failed start leaves nothing running.
start_or_clean_up() {
    local status
    set +e
    (
        set -e
        start_session "$1"
    )
    status=$?
    set -e
    if ((status != 0)) && [[ -f $(realpath -m "$1")/$session_mark_file ]]; then
        stop_session "$(realpath -m "$1")" || true
    fi
    return "$status"
}

usage() {
    echo "usage: $0 start DIR | stop DIR | run -- CMD..." >&2
    exit 2
}

case ${1:-} in
start)
    (($# == 2)) || usage
    start_or_clean_up "$2"
    ;;
stop)
    (($# == 2)) || usage
    stop_session "$(realpath -m "$2")"
    ;;
run)
    shift
    [[ ${1:-} == -- ]] && shift
    (($# > 0)) || usage
    dir=$(mktemp -d "${TMPDIR:-/tmp}/desktop-session.XXXXXX")
    trap 'stop_session "$dir" || true; exit 130' INT TERM
    start_or_clean_up "$dir" || exit 1
    status=0
    (
        set -a
        # shellcheck source=/dev/null
        . "$dir/env"
        exec "$@"
    ) || status=$?
    stop_session "$dir" || true
    if [[ ${SESSION_KEEP:-0} == 1 ]]; then
        log "kept $dir"
    else
        rm -rf "$dir"
    fi
    exit "$status"
    ;;
*) usage ;;
esac
