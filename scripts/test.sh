#!/usr/bin/env bash
# The whole test suite: build with warnings as errors, run every test (under a virtual X
# server when there is no display), and check that the project builds inside another one.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="$(nproc)"

# Window, input and screen tests need an X server: start a virtual one when there is none
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVP_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build-test -j "$jobs"

# A consumer project that pulls the engine and the game in with add_subdirectory
cmake -S tests/consumer -B build-test/consumer -DVP_ROOT="$root" >/dev/null
cmake --build build-test/consumer -j "$jobs"

# Audio runs on OpenAL's null output where there is no sound card
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
ctest --test-dir build-test --output-on-failure -j "$jobs"
