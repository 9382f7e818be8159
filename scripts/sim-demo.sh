#!/usr/bin/env bash
# Sets up the machine, builds the demo and the provider it drives, and runs a
# demo session of the provider on the simulated desktop.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh orvik-demo
./build/bin/orvik-demo
