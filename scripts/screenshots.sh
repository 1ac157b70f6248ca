#!/usr/bin/env bash
# Makes the README's screenshots in docs/ again: the title, the instructions and the level from the
# end-to-end tests of the real program, and the boss fight from the whole game played in the
# window. Each test saves its picture at half size when VP_SCREENSHOTS names a folder.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source "$root/scripts/desktop.sh"
ensure_display "$0" "$@"

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVP_WARNINGS_AS_ERRORS=ON -DVP_BUILD_TESTS=ON >/dev/null
cmake --build build-test -j "$(nproc)" --target vp_e2e_tests vp_game_tests
mkdir -p docs
export VP_SCREENSHOTS="$root/docs"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
build-test/tests/vp_e2e_tests \
    --gtest_filter='ProgramWindow.IShowsTheInstructionsAndBTheTitleAgain:ProgramWindow.PStartsALevel*'
build-test/tests/vp_game_tests --gtest_filter='WholeGameWindow.*'
ls -l docs/title.png docs/instructions.png docs/level.png docs/boss.png
