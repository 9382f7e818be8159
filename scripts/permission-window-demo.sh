#!/usr/bin/env bash
# Opens the permission window on a private Xvfb display and saves a PNG
# screenshot of it, so a person can look at it:
#   scripts/permission-window-demo.sh [output.png]   (default: build/permission-window.png)
# The provider runs on its empty simulated desktop, where both permissions are
# granted: the window shows "Computer Use is Ready" and its "Done" button.
set -euo pipefail
cd "$(dirname "$0")/.."
output="${1:-build/permission-window.png}"
bash scripts/setup.sh
bash scripts/build.sh orvik-computer-use-macos orvik-screenshot
bin=build/bin

# Xvfb writes its display number to the descriptor once it accepts connections.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
provider=
trap 'kill $provider "$xvfb" 2>/dev/null || true' EXIT
read -r -t 20 -u "$displayfd" number
export DISPLAY=":$number"
unset WAYLAND_DISPLAY

"$bin/orvik-computer-use-macos" --permissions &
provider=$!
# The first status arrives at once on the simulated desktop; give GTK time to draw it.
sleep 3
"$bin/orvik-screenshot" "$output"
echo "saved $output"
