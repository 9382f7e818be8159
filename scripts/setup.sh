#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config git
  # Faster builds: a compiler cache for rebuilds on the same machine, a fast linker.
  ccache mold
  nlohmann-json3-dev libicu-dev libpng-dev libisal-dev libpixman-1-dev uuid-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  libxkbcommon-dev libxkbcommon-x11-dev libxcb1-dev xkb-data xvfb x11-xkb-utils
  procps python3 clang-format
  # The permission window (platform/gtk); its tests use xvfb and XTest (libxtst-dev, below).
  libgtk-3-dev
  # The Linux desktop backend (platform/linux); atspi2 only for its constants header.
  libdbus-1-dev libatspi2.0-dev libx11-dev libx11-xcb-dev libxtst-dev libxext-dev
  libxcomposite-dev libxres-dev libxrandr-dev libxfixes-dev
  # The private desktop of scripts/desktop-session.sh and the tests that use it.
  dbus-daemon dbus-bin at-spi2-core openbox x11-utils gtk-3-examples mousepad zenity lxterminal
  # The toolkit matrix of the end-to-end tests: GTK 4's widget factory, our Qt 5
  # test program, and our test pages in two browsers.
  gtk-4-examples qtbase5-dev firefox-esr chromium
  # Independent checks of the end-to-end tests and the reference walk of the benchmark.
  python3-pyatspi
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
