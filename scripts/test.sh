#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# SANITIZE=1 builds into a separate folder with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
dir=build
opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${SANITIZE:-0}" = "1" ]; then
  dir=build-asan
  opts=(-DCMAKE_BUILD_TYPE=Debug -DCORVANE_SANITIZE=ON)
fi
cmake -S . -B "$dir" "${opts[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)"
# Tests run headless: SDL's offscreen video over Mesa's software renderer, no sound card.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
start=$SECONDS
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
echo "== tests took $((SECONDS - start)) s"
# The whole game as one, in the plain build only: its table goes to build/campaign.txt.
if [ "${SANITIZE:-0}" != "1" ]; then
  start=$SECONDS
  "$dir/bench/bench_Campaign"
  echo "== campaign took $((SECONDS - start)) s"
fi
