#!/usr/bin/env bash
# Runs the example game of examples/hello built two ways, against this source tree (add_subdirectory)
# and against the engine installed from a build folder (find_package), each for a few steps of the
# engine's windowless step with no display: both must end with status 0 after exactly that many
# steps. Started for a window without a display, each must say so and end with status 1 at once.
# Then the snake of examples/snake, built against the installed engine: played by its autopilot
# without a window from a fixed seed, it must reach the known rounds and scores; and once in a real
# window on a desktop of its own (scripts/own-desktop.sh), titled and classed Snake, where real key
# presses through the X server's test extension start two rounds that end at the wall, and Q quits.
#
#   scripts/check-example.sh [BUILD [TREE]]
#
# BUILD is a configured build folder of this project (default build); the engine is installed
# from it and the example built against that. TREE is a folder where the example was already
# built against this source tree (the test command's consumer project builds it); without it the
# example is built so here.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# The snake in a real window (scripts/check-example.sh --window FOLDER, on the desktop in DISPLAY):
# it opens titled and classed Snake; Down starts a round that runs down into the wall 11 moves
# later; Up starts a second one up into the wall, also after 11 moves; Q ends it with status 0
if [ "${1:-}" = "--window" ]; then
    folder="$2"
    fail() {
        echo "check-example: snake window: $*" >&2
        [ -s "$folder/window.err" ] && sed 's/^/  stderr: /' "$folder/window.err" >&2
        kill "$pid" 2>/dev/null || true
        exit 1
    }
    # Waits up to 20 s for the played rounds' lines to reach COUNT
    wait_rounds() {
        local deadline=$((SECONDS + 20))
        while [ "$(grep -c 'over after' "$folder/window.out" || true)" -lt "$1" ] && [ "$SECONDS" -lt "$deadline" ]; do
            sleep 0.2
        done
    }
    (cd "$folder" && exec ./snake --seed 7 >window.out 2>window.err) &
    pid=$!
    window=""
    deadline=$((SECONDS + 20))
    while [ -z "$window" ] && [ "$SECONDS" -lt "$deadline" ]; do
        window="$(xdotool search --onlyvisible --name '^Snake$' 2>/dev/null | head -n 1 || true)"
        [ -n "$window" ] || sleep 0.2
    done
    [ -n "$window" ] || fail "no window titled Snake"
    class="$(xprop -id "$window" WM_CLASS 2>/dev/null || true)"
    grep -q '"Snake"$' <<<"$class" || fail "the window's class is not Snake: $class"
    xdotool windowfocus --sync "$window"
    xdotool key Down
    wait_rounds 1
    xdotool key Up
    wait_rounds 2
    xdotool key q
    status=0
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    wait "$pid" || status=$?
    rounds="$(grep 'over after' "$folder/window.out" || true)"
    expected="snake: round 1 over after 11 moves: hit the wall, score 0
snake: round 2 over after 11 moves: hit the wall, score 0"
    [ "$rounds" = "$expected" ] || fail "the keys played otherwise: $rounds"
    [ "$status" -eq 0 ] || fail "Q ended it with status $status"
    echo "check-example: the snake's window, titled and classed Snake, played two rounds on real keys; Q ended it with status 0"
    exit 0
fi

build="${1:-build}"
tree="${2:-}"
jobs="$(nproc)"
steps=30
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
launcher=()
if [ -n "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ]; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER="$CMAKE_CXX_COMPILER_LAUNCHER")
fi

# The engine installed into a folder of the build, as a programmer installs it
cmake --build "$build" -j "$jobs" --target vp_engine
rm -rf "$build/hello-prefix"
cmake --install "$build" --component engine --prefix "$build/hello-prefix" >/dev/null
cmake -S examples/hello -B "$build/hello-installed" -DCMAKE_PREFIX_PATH="$root/$build/hello-prefix" \
    "${launcher[@]}" >/dev/null
cmake --build "$build/hello-installed" -j "$jobs"

if [ -z "$tree" ]; then
    tree="$build/hello-tree"
    cmake -S examples/hello -B "$tree" -DVESPERINE_SOURCE_DIR="$root" "${launcher[@]}" >/dev/null
    cmake --build "$tree" -j "$jobs"
fi

for folder in "$tree" "$build/hello-installed"; do
    ln -sf "$root/vp-font.ttf" "$folder/vp-font.ttf"
    rm -f "$folder/vesperine.log"
    status=0
    (cd "$folder" && timeout 60 env -u DISPLAY ./hello "$steps" >/dev/null 2>&1) || status=$?
    ran="$(grep -c '^In loop$' "$folder/vesperine.log" || true)"
    if [ "$status" -ne 0 ] || [ "$ran" -ne "$steps" ]; then
        echo "check-example: $folder ended with status $status after $ran steps, not 0 after $steps" >&2
        exit 1
    fi
    echo "check-example: $folder ran $ran steps and ended with status 0"

    status=0
    message="$(cd "$folder" && timeout 10 env -u DISPLAY ./hello 2>&1 >/dev/null)" || status=$?
    if [ "$status" -ne 1 ] || ! grep -q '^hello: no display' <<<"$message"; then
        echo "check-example: $folder without a display ended with status $status, saying: $message" >&2
        exit 1
    fi
    echo "check-example: $folder without a display says so and ends with status 1"
done

# The snake, on the installed engine, with every warning the headers could raise in a game's build
cmake -S examples/snake -B "$build/snake-installed" -DCMAKE_PREFIX_PATH="$root/$build/hello-prefix" \
    -DCMAKE_CXX_FLAGS="-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror" "${launcher[@]}" >/dev/null
cmake --build "$build/snake-installed" -j "$jobs"
snake="$build/snake-installed"
ln -sf "$root/vp-font.ttf" "$snake/vp-font.ttf"

# Without a window, from seed 7, for 20,000 steps of the engine's windowless step: the same rounds on
# every machine, since the food's places come from the engine's seeded generator
rm -f "$snake/vesperine.log"
played="$(cd "$snake" && timeout 120 env -u DISPLAY ./snake --seed 7 --steps 20000)"
expected="snake: round 1 over after 2726 moves: hit the wall, score 65
snake: round 2 over after 1676 moves: ran into itself, score 48
snake: round 3 over after 1127 moves: ran into itself, score 32
snake: seed 7, 20000 steps: 4 rounds, best 65, this round 36, body 38 cells"
if [ "$played" != "$expected" ]; then
    echo "check-example: the snake from seed 7 played otherwise:" >&2
    diff <(echo "$expected") <(echo "$played") >&2 || true
    exit 1
fi
ran="$(grep -c '^In loop$' "$snake/vesperine.log" || true)"
[ "$ran" -eq 20000 ] || { echo "check-example: the snake's log has $ran steps, not 20000" >&2; exit 1; }
echo "check-example: the snake from seed 7 played its known 20000 steps: $(tail -n 1 <<<"$played")"

# In a window, with real keys
"$root/scripts/own-desktop.sh" "$root/scripts/check-example.sh" --window "$snake"
