#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# SANITIZE=1 builds into a separate folder with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/configure.sh
cmake --build "$dir" -j"$(nproc)"
# Tests run headless: SDL's offscreen video over Mesa's software renderer, no sound card.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
start=$SECONDS
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
echo "== tests took $((SECONDS - start)) s"
# The whole game as one, in the plain build only: its table goes to build/campaign.txt, and a level it does
# not win fails the run.
if [ "${SANITIZE:-0}" != "1" ]; then
  start=$SECONDS
  campaign=0
  "$dir/bench/bench_Campaign" || campaign=$?
  echo "== campaign took $((SECONDS - start)) s"
  if [ "$campaign" != 0 ]; then
    echo "== campaign: not every level won, see $dir/campaign.txt"
    if [ -f "$dir/campaign_crash.txt" ]; then
      echo "== campaign: it died of a fault:"
      cat "$dir/campaign_crash.txt"
    fi
    exit "$campaign"
  fi
fi
# CTest runs each case in a process of its own; each test binary must pass run whole too, its cases one
# after another in one process, as a developer runs it. Several at a time, the biggest first so that the
# last to start are short ones, each in the folder CTest gives it. The sanitizer build leaves it out:
# there it would take as long again as CTest.
if [ "${SANITIZE:-0}" != "1" ]; then
  start=$SECONDS
  status=0
  (cd "$dir/tests" &&
    find . -maxdepth 1 -type f -perm -u+x -name 'test_*' -printf '%s %f\n' |
    sort -rn | cut -d' ' -f2 |
    xargs -P"$(nproc)" -I{} sh -c 'cd work/{} && ../../{} >../../{}.whole.log 2>&1 ||
      { echo "== {} fails when run whole:"; grep -E -A4 "Failure|FAILED" ../../{}.whole.log | head -60; exit 1; }') ||
    status=1
  echo "== every test binary run whole took $((SECONDS - start)) s"
  [ "$status" = 0 ]
fi
