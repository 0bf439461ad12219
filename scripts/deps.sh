#!/usr/bin/env bash
# Installs the Debian packages of the sets named, skipping apt when all are present:
#   game  what the program, its content and its icons need to build and to run
#   xvfb  the virtual X server the program runs under where there is no display
#   test  the tests, the benchmarks, the sanitizer build and the fuzzing, with the two sets above
# The first command asks for "game", and "xvfb" only where there is no display; the test command for "test",
# which is also what no set named installs.
set -euo pipefail
# libx11-dev: what the X server says of the game's window. libgl1-mesa-dri, libegl-mesa0 and libegl1: Mesa's
# drivers, its software renderer among them. libfreetype-dev and fonts-dejavu-core: the fonts are baked from
# DejaVu at build time.
game=(
  build-essential cmake pkg-config
  libsdl2-dev libx11-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 libegl1
  liblua5.1-0-dev libjpeg-dev libpng-dev libvorbis-dev libogg-dev
  libpugixml-dev libutfcpp-dev libfreetype-dev fonts-dejavu-core
)
# xfonts-base: the fonts SDL's message boxes are drawn in on a bare X server (the crash box under Xvfb).
xvfb=(xvfb xauth xfonts-base)
# xdotool and x11-apps (xwd, xlogo): the tests run the game full screen and windowed under Xvfb, click it, type
# and look at the screen, without a window manager and under each of twm, i3-wm, fluxbox, icewm and openbox,
# which frame, place and tell of a window each in their own way. desktop-file-utils and appstream: the install
# test validates the launcher entry and the AppStream description. clang and its runtime: the fuzzing. dbus-x11:
# what starts a session bus on an X display that has none, as on many desktops; the X tests run the program
# beside it, so that it is seen to start none.
test=(
  "${game[@]}" "${xvfb[@]}"
  libgtest-dev libgmock-dev libbenchmark-dev
  twm i3-wm fluxbox icewm openbox xdotool x11-apps dbus-x11
  desktop-file-utils appstream
  clang libclang-rt-14-dev
)
[ $# -gt 0 ] || set -- test
packages=()
for set in "$@"; do
  case "$set" in
    game) packages+=("${game[@]}") ;;
    xvfb) packages+=("${xvfb[@]}") ;;
    test) packages+=("${test[@]}") ;;
    *) echo "scripts/deps.sh: no package set \"$set\" (game, xvfb or test)" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0
# A user who is not root installs through sudo. Where there is none, or it did not install them, the message
# names the packages and the one command that installs them as root, rather than the shell's "sudo: command not
# found".
as_root() {
  echo "scripts/deps.sh: these Debian packages are missing: ${missing[*]}" >&2
  echo "Installing them needs root, $1. Install them with this one command (su asks for root's password)," >&2
  echo "then start again:" >&2
  echo "  su -c 'apt-get update && apt-get install -y --no-install-recommends ${missing[*]}'" >&2
  exit 1
}
SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || as_root "and there is no sudo here"
  SUDO=(sudo)
fi
echo "Installing: ${missing[*]}"
# sudo clears the environment, so the frontend is set inside it.
if ! { "${SUDO[@]}" apt-get update -qq &&
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; }; then
  [ ${#SUDO[@]} -eq 0 ] || as_root "and sudo did not install them"
  exit 1
fi
