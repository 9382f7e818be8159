#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config git
  nlohmann-json3-dev libicu-dev libpng-dev libpixman-1-dev uuid-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libxkbcommon-dev libxkbcommon-x11-dev libxcb1-dev xkb-data xvfb x11-xkb-utils
  libgtk-3-dev
  procps python3
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
