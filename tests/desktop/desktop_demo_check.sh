#!/usr/bin/env bash
# Runs the desktop demo inside a private desktop (started by the caller, as
# scripts/demo.sh does) and checks that it went as its output says: it names
# the three changes, finishes as expected, and leaves a PNG of the widget
# factory's window at the window's size as X reports it.
#   desktop_demo_check.sh DEMO_PROGRAM OUTPUT_DIR
set -euo pipefail
demo=${1:?demo program}
out=${2:?output folder}
# shellcheck source=tests/desktop/checks.sh
. "$(dirname "$0")/checks.sh"

mkdir -p "$out"
png=$out/desktop-demo.png
log=$out/desktop-demo.txt
rm -f "$png"
demo_status=0
"$demo" --png "$png" >"$log" 2>&1 || demo_status=$?
echo "demo output: $log"

shows() { grep -qE -- "$1" "$log"; }
check "the demo exits with 0 ($demo_status)" test "$demo_status" = 0
check "it prints the widget factory's outline" shows '\| 0 standard window gtk3-widget-factory$'
check "it names the check box toggled" shows '^Changed: the check box "checkbutton" .* toggled'
check "it names the text typed" shows '^Changed: the text field .* has the typed text "Hello from the agent"'
check "it names the slider's value 75" shows '^Changed: the slider .* is set to 75, value .* -> 75$'
check "it says where the PNG is" shows "saved as a PNG of [0-9]+ x [0-9]+ pixels in $png\$"
check "it finishes as expected" shows '^Demo finished as expected\.$'

# The PNG's signature and its header's size (big-endian words at byte 16 and 20).
read -r -a head < <(od -An -tu1 -N24 "$png" 2>/dev/null | tr '\n' ' ') || true
while ((${#head[@]} < 24)); do head+=(0); done # a missing or short file reads as zeros
check "the PNG file starts with the PNG signature" \
    test "${head[*]:0:8}" = "137 80 78 71 13 10 26 10"
word() { echo $((head[$1] << 24 | head[$1 + 1] << 16 | head[$1 + 2] << 8 | head[$1 + 3])); }
png_size="$(word 16) x $(word 20)"

window=""
for id in $(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do
    if xprop -id "$id" WM_CLASS | grep -q '"gtk3-widget-factory"'; then
        window=$id
    fi
done
geometry=$(xwininfo -id "${window:-none}" 2>/dev/null |
    awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w " x " h }')
check "the PNG ($png_size) has the window's size in X ($geometry)" test "$png_size" = "$geometry"
exit "$status"
