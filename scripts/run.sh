#!/usr/bin/env bash
# Installs what is missing, builds the program with what it needs to run and to install (its content and its
# icons, not the tests and benchmarks) and runs it on the content in the repository. The build folder and its
# settings are the test command's, so that either command after the other rebuilds nothing already built.
# With no display available it runs under a virtual X server, which it installs only then; the test tools
# are left to the test command. The game starts no session bus where none runs (as on that virtual server), so
# nothing of the run stays behind once the game ends.
set -euo pipefail
cd "$(dirname "$0")/.."
headless=0
[ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || headless=1
need=(game)
[ "$headless" = 0 ] || need+=(xvfb)
source scripts/configure.sh "${need[@]}"
cmake --build "$dir" -j"$(nproc)" --target brambleton desktop_icons
cd "$dir/run"
if [ "$headless" = 1 ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ./brambleton "$@"
fi
exec ./brambleton "$@"
