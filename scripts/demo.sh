#!/usr/bin/env bash
# Sets up the machine, builds the desktop demo and the provider it drives, and
# runs a demo session of the provider on a private Linux desktop with real GTK
# applications (scripts/desktop-session.sh), acting on gtk3-widget-factory.
# The window's final screenshot is saved as build/desktop-demo.png.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh orvik-desktop-demo
bash scripts/desktop-session.sh run -- ./build/bin/orvik-desktop-demo --png build/desktop-demo.png
