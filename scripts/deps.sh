#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, skipping apt when all are present.
set -euo pipefail
# xfonts-base: the fonts SDL's message boxes are drawn in on a bare X server (the crash box under Xvfb).
# libx11-dev: what the X server says of the game's window. openbox, xdotool and x11-apps (xwd): the tests run the
# game full screen under Xvfb with and without a window manager, click it and look at the screen.
packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libx11-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 libegl1 xvfb xauth xfonts-base
  openbox xdotool x11-apps
  desktop-file-utils appstream
  liblua5.1-0-dev libjpeg-dev libpng-dev libvorbis-dev libogg-dev
  libpugixml-dev libutfcpp-dev libfreetype-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
