#!/usr/bin/env bash
# Makes the README's picture, docs/brambleton.png: level 49 in play as the tests' scripted player leaves it
# five and a half minutes in, the picture its test writes (build/screenshots/level49_both_goals_under_way.png).
# Run it again after a change to what a level looks like, and commit the picture it leaves.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/configure.sh test
cmake --build "$dir" -j"$(nproc)" --target test_game_Levels
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
log="$PWD/$dir/screenshot.log"
if ! (cd "$dir/tests/work/test_game_Levels" &&
  ../../test_game_Levels --gtest_filter='ScriptedPlayerPacing.EveryGoalIsPaidFor*' >"$log" 2>&1); then
  tail -n 30 "$log"
  echo "The level's test failed, so its picture is not taken for the README"
  exit 1
fi
cp "$dir/screenshots/level49_both_goals_under_way.png" docs/brambleton.png
echo "docs/brambleton.png made from $dir/screenshots/level49_both_goals_under_way.png"
