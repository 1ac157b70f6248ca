#!/usr/bin/env bash
# Records the demo that ships with the game again (demo/won-game.vpr), from the scripted winning
# game of the tests, and makes the README's animation of it (docs/demo.gif) from its replay in the
# window: every third step's frame, at 40 % size. Run it after any change that alters the game's
# course (the demo's test, Replay.TheShippedDemoStillWinsTheGameAndEndsOnTheStartScreen, says when).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source "$root/scripts/desktop.sh"
ensure_display "$0" "$@"
if ! convert -version 2>/dev/null | grep -q ImageMagick; then
    echo "demo: ImageMagick's convert is needed (scripts/setup.sh test installs it)" >&2
    exit 1
fi

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVP_BUILD_TESTS=ON >/dev/null
cmake --build build-test -j "$(nproc)" --target vp_record_demo vp_demo_frames
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
cmake --build build-test --target demo

frames="$(mktemp -d)"
trap 'rm -rf "$frames"' EXIT
build-test/tests/support/vp_demo_frames demo/won-game.vpr "$frames" 3
# Each frame made small first, so that all of them fit in memory together. Three steps of 30 ms a
# frame: 9 hundredths of a second. The game draws in eight colours; the
# glyphs' smoothed edges need a few more levels, and no dithering keeps the frames' differences small
mkdir -p docs
mogrify -resize 40% "$frames"/frame-*.png
convert -delay 9 -loop 0 "$frames"/frame-*.png +dither -colors 32 -layers Optimize docs/demo.gif
size=$(stat -c %s docs/demo.gif)
echo "demo: docs/demo.gif, $((size / 1024)) KiB"
if [ "$size" -ge $((2 * 1024 * 1024)) ]; then
    echo "demo: the animation is 2 MiB or more; keep fewer frames or a smaller size" >&2
    exit 1
fi
