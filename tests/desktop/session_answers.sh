#!/usr/bin/env bash
# Checks that a desktop session started by scripts/desktop-session.sh answers as
# the Linux backend needs it: the X server has XTEST, Composite and RANDR, an
# EWMH window manager manages the three application windows, and the
# accessibility registry lists the three applications, each from the process
# the session started.
#   session_answers.sh DIR
set -euo pipefail
dir=${1:?session directory}
# shellcheck source=tests/desktop/checks.sh
. "$(dirname "$0")/checks.sh"

[[ -f $dir/env ]] || { echo "no environment file in $dir" >&2; exit 1; }
set -a
# shellcheck source=/dev/null
. "$dir/env"
set +a

extensions=$(xdpyinfo -queryExtensions)
for extension in XTEST Composite RANDR; do
    check "the X server has $extension" grep -qw "$extension" <<<"$extensions"
done

check "a window manager announces itself" \
    bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
clients=$(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*' | wc -l)
check "the window manager manages three windows or more ($clients)" test "$clients" -ge 3

a11y=$(dbus-send --session --print-reply=literal --reply-timeout=2000 --dest=org.a11y.Bus \
    /org/a11y/bus org.a11y.Bus.GetAddress | tr -d ' ')
call() { dbus-send --bus="$a11y" --print-reply --reply-timeout=2000 "$@"; }

# Application name → pid of its accessibility connection.
declare -A pid_of=()
while read -r bus; do
    name=$(call --dest="$bus" /org/a11y/atspi/accessible/root \
        org.freedesktop.DBus.Properties.Get string:org.a11y.atspi.Accessible string:Name |
        sed -n 's/^ *variant *string "\(.*\)"$/\1/p')
    pid=$(call --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetConnectionUnixProcessID "string:$bus" |
        awk '$1 == "uint32" { print $2 }')
    pid_of[$name]=$pid
done < <(call --dest=org.a11y.atspi.Registry /org/a11y/atspi/accessible/root \
    org.a11y.atspi.Accessible.GetChildren | awk '$1 == "string" { print $2 }' | tr -d '"')

for app in widget-factory:gtk3-widget-factory mousepad:mousepad zenity:zenity; do
    started=$(cat "$dir/${app%%:*}.pid")
    name=${app#*:}
    check "the registry lists $name from pid $started (${pid_of[$name]:-absent})" \
        test "${pid_of[$name]:-}" = "$started"
done
exit $status
