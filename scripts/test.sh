#!/usr/bin/env bash
# Installs what is missing (the test tools beside what the program needs), builds everything and runs every
# test. SANITIZE=1 builds into a separate folder with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/configure.sh test
cmake --build "$dir" -j"$(nproc)"
# Tests run headless: SDL's offscreen video over Mesa's software renderer, no sound card.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
# CTest runs each case in a process of its own; each test binary must pass run whole too, its cases one
# after another in one process, as a developer runs it, in the folder CTest gives it (each process works in a
# scratch folder of its own inside). The sanitizer build leaves that out: there it would take as long again
# as CTest.
whole() {
  (cd "$dir/tests/work/$1" && "../../$1" >"../../$1.whole.log" 2>&1) ||
    { echo "== $1 fails when run whole:"; grep -E -A4 "Failure|FAILED" "$dir/tests/$1.whole.log" | head -60; return 1; }
}
export -f whole
export dir
# The level tests run whole take longer than all the others together (their levels one after another), so
# they start beside CTest rather than after it, in a process group of their own (job control for that one
# start) that goes if the run stops.
longest=test_game_Levels
if [ "${SANITIZE:-0}" != "1" ]; then
  whole_start=$SECONDS
  set -m
  bash -c "whole $longest" &
  longest_pid=$!
  set +m
  trap 'kill -- "-$longest_pid" 2>/dev/null || true' EXIT
fi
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
# The other binaries run whole several at a time, the biggest first so that the last to start are short ones.
if [ "${SANITIZE:-0}" != "1" ]; then
  status=0
  find "$dir/tests" -maxdepth 1 -type f -perm -u+x -name 'test_*' ! -name "$longest" -printf '%s %f\n' |
    sort -rn | cut -d' ' -f2 | xargs -P"$(nproc)" -I{} bash -c 'whole {}' || status=1
  wait "$longest_pid" || status=1
  echo "== every test binary run whole took $((SECONDS - whole_start)) s, beside the tests from their start"
  [ "$status" = 0 ]
fi
