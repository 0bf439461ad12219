#!/usr/bin/env bash
# Sourced by run.sh and test.sh: installs what is missing and configures the build folder both build into, with
# one set of compiler settings, so that running one after the other rebuilds nothing already built. Sets
# `dir` to that folder. SANITIZE=1 configures a separate folder with AddressSanitizer and
# UndefinedBehaviorSanitizer.
bash scripts/deps.sh
# Debug information is kept to line tables, compressed: enough for a backtrace's or a sanitizer report's file
# and line, and an eighth of the disk full information takes (some build machines have only a few GB free).
debug="-g1 -gz"
dir=build
opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 $debug -DNDEBUG"
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 $debug -DNDEBUG")
if [ "${SANITIZE:-0}" = "1" ]; then
  dir=build-asan
  opts=(-DCMAKE_BUILD_TYPE=Debug -DCORVANE_SANITIZE=ON "-DCMAKE_C_FLAGS_DEBUG=$debug" "-DCMAKE_CXX_FLAGS_DEBUG=$debug")
fi
opts+=("-DCMAKE_EXE_LINKER_FLAGS=-gz" "-DCMAKE_SHARED_LINKER_FLAGS=-gz")
cmake -S . -B "$dir" "${opts[@]}" >/dev/null
