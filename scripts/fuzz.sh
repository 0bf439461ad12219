#!/usr/bin/env bash
# Runs each save-file reader and the level file reader under libFuzzer for FUZZ_SECONDS (20 by default)
# with AddressSanitizer and UndefinedBehaviorSanitizer, seeded from the good files the test suite leaves in
# build/fuzz-seeds. Built with clang into build-fuzz/; skipped, with a message, when clang or its fuzzing
# runtime is missing.
# A failing input is kept in build-fuzz/crashes/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
if ! command -v clang++ >/dev/null 2>&1; then
  echo "Fuzzing skipped: clang++ is not installed (scripts/deps.sh installs it)"
  exit 0
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1; then
  echo "Fuzzing skipped: clang's fuzzing runtime is missing (libclang-rt-14-dev)"
  exit 0
fi
cmake -S tests/fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)"
mkdir -p build-fuzz/crashes
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for reader in users settings progress costs level times levelfile; do
  corpus=build-fuzz/corpus/$reader
  mkdir -p "$corpus"
  seeds=build/fuzz-seeds/$reader
  if [ ! -d "$seeds" ]; then
    echo "No seeds for $reader in $seeds (the test suite writes them); starting from nothing"
    seeds=
  fi
  echo "Fuzzing the $reader reader for ${seconds}s"
  log=build-fuzz/$reader.log
  # Inputs larger than any save file gain nothing; a single allocation of 64 MiB is taken as unbounded.
  if ! build-fuzz/fuzz_$reader -max_total_time="$seconds" -max_len=8192 -malloc_limit_mb=64 -rss_limit_mb=1024 \
    -artifact_prefix=build-fuzz/crashes/"$reader"- -print_final_stats=1 "$corpus" ${seeds:+"$seeds"} >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "The $reader reader failed on an input kept in build-fuzz/crashes/"
    exit 1
  fi
  grep -E "^stat::number_of_executed_units" "$log" || true
done
