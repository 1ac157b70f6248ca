#!/usr/bin/env bash
# Builds the example game of examples/hello twice, against this source tree (add_subdirectory) and
# against the engine installed from a build folder (find_package), and runs each for a few steps of
# the engine's windowless step, with no display: both must end with status 0 after exactly that
# many steps. Started for a window without a display, each must say so and end with status 1 at once.
#
#   scripts/check-example.sh [BUILD]    (BUILD: a configured build folder of this project, default build)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
build="${1:-build}"
jobs="$(nproc)"
steps=30
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"

# The engine installed into a folder of the build, as a programmer installs it
cmake --build "$build" -j "$jobs" --target vp_engine
rm -rf "$build/hello-prefix"
cmake --install "$build" --component dev --prefix "$build/hello-prefix" >/dev/null

cmake -S examples/hello -B "$build/hello-tree" -DVESPERINE_SOURCE_DIR="$root" >/dev/null
cmake --build "$build/hello-tree" -j "$jobs"
cmake -S examples/hello -B "$build/hello-installed" -DCMAKE_PREFIX_PATH="$root/$build/hello-prefix" >/dev/null
cmake --build "$build/hello-installed" -j "$jobs"

for variant in hello-tree hello-installed; do
    folder="$build/$variant"
    ln -sf "$root/vp-font.ttf" "$folder/vp-font.ttf"
    status=0
    (cd "$folder" && timeout 60 env -u DISPLAY ./hello "$steps" >/dev/null 2>&1) || status=$?
    ran="$(grep -c '^In loop$' "$folder/vesperine.log" || true)"
    if [ "$status" -ne 0 ] || [ "$ran" -ne "$steps" ]; then
        echo "check-example: $variant ended with status $status after $ran steps, not 0 after $steps" >&2
        exit 1
    fi
    echo "check-example: $variant ran $ran steps and ended with status 0"

    status=0
    message="$(cd "$folder" && timeout 10 env -u DISPLAY ./hello 2>&1 >/dev/null)" || status=$?
    if [ "$status" -ne 1 ] || ! grep -q '^hello: no display' <<<"$message"; then
        echo "check-example: $variant without a display ended with status $status, saying: $message" >&2
        exit 1
    fi
    echo "check-example: $variant without a display says so and ends with status 1"
done
