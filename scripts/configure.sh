#!/usr/bin/env bash
# Sourced by run.sh and test.sh with the package sets they need (see scripts/deps.sh; none named is "test"):
# installs what is missing and configures the build folder both build into, with one set of compiler
# settings, so that running one after the other rebuilds nothing already built. Sets `dir` to that folder.
# SANITIZE=1 configures a separate folder with AddressSanitizer and UndefinedBehaviorSanitizer.
sets=("$@")
[ ${#sets[@]} -gt 0 ] || sets=(test)
bash scripts/deps.sh "${sets[@]}"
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
# The test set's build requires the test libraries, so that its tests are never quietly left out.
case " ${sets[*]} " in *" test "*) opts+=(-DCORVANE_TESTS=ON) ;; esac
cmake -S . -B "$dir" "${opts[@]}" >/dev/null
