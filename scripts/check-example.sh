#!/usr/bin/env bash
# Runs the example game of examples/hello built two ways, against this source tree (add_subdirectory)
# and against the engine installed from a build folder (find_package), each for a few steps of the
# engine's windowless step with no display: both must end with status 0 after exactly that many
# steps. Started for a window without a display, each must say so and end with status 1 at once.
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
