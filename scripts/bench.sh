#!/usr/bin/env bash
# Every benchmark: a Release build in build-bench, then each benchmark program in turn, under a
# virtual X server when there is no display. Arguments go to every program (for example
# --benchmark_filter=...). Not part of the tests: the figures depend on the machine.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="$(nproc)"

# The frame and step benchmarks open the game's window
source "$root/scripts/desktop.sh"
ensure_display "$0" "$@"

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVP_BUILD_BENCH=ON -DVP_BUILD_TESTS=OFF -DVP_BUILD_TOOLS=OFF >/dev/null
cmake --build build-bench -j "$jobs" --target vp_bench_world vp_bench_frame vp_bench_step vp_bench_resources

# Audio runs on OpenAL's null output where there is no sound card
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
for bench in world frame step resources; do
    build-bench/bench/vp_bench_$bench "$@"
done
