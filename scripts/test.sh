#!/usr/bin/env bash
# The whole test suite: build with warnings as errors, check that the project builds inside
# another one, and run the tests that need no window; then build everything again under the
# sanitizers, and run the window and audio tests, plain and sanitized, on desktops of their own
# beside the other sanitized tests and the fuzzers of the sprite and input recording readers;
# last, check the installed game, the example and the engine's package and API reference. Runs
# under a virtual X server when there is no display, and ends with how long each phase took.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="$(nproc)"

# Window, input and screen tests need an X server: start a virtual one when there is none
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi

# Sound plays into a private null sink where it goes through the system's sound server (SFML 3),
# as OpenAL's null output takes it below (SFML 2): tests need no sound card and stay silent
if [ -z "${VP_NULL_SOUND:-}" ]; then
    VP_NULL_SOUND=1 exec scripts/null-sound.sh "$0" "$@"
fi

# Each phase says how long it took, and the run ends with a table of them
phase_names=()
phase_seconds=()
phase_start=$SECONDS
phase() {
    local now=$SECONDS
    if [ ${#phase_names[@]} -gt 0 ]; then
        phase_seconds+=($((now - phase_start)))
    fi
    phase_start=$now
    [ $# -gt 0 ] || return 0
    phase_names+=("$1")
    echo "== $1"
}
phase_table() {
    phase
    local i
    echo "== phases (seconds)"
    for i in "${!phase_names[@]}"; do
        printf '%6d  %s\n' "${phase_seconds[$i]}" "${phase_names[$i]}"
    done
    for i in "${!beside_names[@]}"; do
        printf '%6s    beside: %s\n' "${beside_seconds[$i]}" "${beside_names[$i]}"
    done
    printf '%6d  total\n' "$SECONDS"
}

# Compiles go through a cache kept outside the clone (ccache's own folder in the home), so a
# second run, or a fresh clone of a tree built before, recompiles only what changed. Paths are
# taken relative to the clone and the build folder is left out of the key, so that the cache
# serves clones in other folders too; precompiled headers need the two sloppinesses.
cache=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
    export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache
    cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Line tables are all a failing test's stack trace needs; full debug information only slows the build
optimised=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")

# The sources keep the project's format (.clang-format), checked by one clang-format version
phase "format check"
scripts/format.sh

# Everything, tests, benchmarks and tools included, builds with warnings as errors
phase "build (warnings as errors)"
cmake -S . -B build-test "${optimised[@]}" "${cache[@]}" -DVP_WARNINGS_AS_ERRORS=ON \
    -DVP_BUILD_TESTS=ON -DVP_BUILD_BENCH=ON -DVP_BUILD_TOOLS=ON >/dev/null
cmake --build build-test -j "$jobs"
# Every engine and game header compiles on its own
phase "header sets"
cmake --build build-test -j "$jobs" --target all_verify_interface_header_sets

# A consumer project that pulls the engine and the game in with add_subdirectory, and builds the
# example game against them too (run with the installed one at the end). Built with the flags of
# the build above, its compiles of the engine and the game come from the cache.
phase "consumer project"
cmake -S tests/consumer -B build-test/consumer -DVP_ROOT="$root" "${optimised[@]}" "${cache[@]}" \
    -DVP_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build-test/consumer -j "$jobs"
build-test/consumer/consumer

# The tests that need no window, first each in a process of its own, then each binary whole in a
# shuffled order (the engine and game tests hold no order between them). Audio runs on OpenAL's
# null output where there is no sound card.
phase "tests without a window"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
ctest --test-dir build-test --output-on-failure -j "$jobs" -LE display
for binary in vp_engine_tests vp_game_tests; do
    build-test/tests/$binary --gtest_shuffle --gtest_filter='-*Window.*:*Audio.*' --gtest_brief=1
done

# One clang build serves the sanitizers and the fuzzers: everything with AddressSanitizer (leaks
# included) and UndefinedBehaviorSanitizer, the fuzz targets with libFuzzer's coverage as well.
# Warnings are shown but not fatal here: the compiler's checks see the sanitizers'
# instrumentation and report paths no program takes, and GCC's own manual advises against
# -Werror with sanitizers. The plain build above compiles the same sources with warnings as errors.
phase "sanitized and fuzz build (clang)"
CXX=clang++ cmake -S . -B build-sanitize "${optimised[@]}" "${cache[@]}" -DVP_SANITIZE=ON -DVP_FUZZ=ON \
    -DVP_WARNINGS_AS_ERRORS=OFF -DVP_BUILD_TESTS=ON -DVP_BUILD_BENCH=OFF -DVP_BUILD_TOOLS=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"

# The window and audio tests, plain and sanitized, the other sanitized tests and the fuzzers, at
# once. The window and audio tests mostly wait on the loop's pace and the X server: the plain ones,
# then the installed launcher, run on one desktop of their own (scripts/own-desktop.sh), the
# sanitized ones on another, each group one test at a time, as they share their desktop's input,
# screen and sound. The other sanitized tests, then the fuzzers, fill the cores they leave, at a
# lower priority, so the windows keep their pace.
phase "window tests, sanitized tests, fuzzing"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
scratch="$(mktemp -d)"

# Background jobs: `beside NAME COMMAND...` starts one in a process group of its own, its output
# kept; `await NAME` waits for it, shows its output when it failed (or its last lines when it
# passed) and fails the run with it. A run that stops early ends every job still running.
declare -A job_pid=()
beside_names=()
beside_seconds=()
beside() {
    local name="$1"
    shift
    set -m
    (
        began=$SECONDS
        status=0
        "$@" >"$scratch/$name.log" 2>&1 </dev/null || status=$?
        echo $((SECONDS - began)) >"$scratch/$name.seconds"
        exit "$status"
    ) &
    job_pid[$name]=$!
    set +m
}
await() {
    local name="$1" lines="${2:-3}" status=0
    wait "${job_pid[$name]}" || status=$?
    unset "job_pid[$name]"
    beside_names+=("$name")
    beside_seconds+=("$(cat "$scratch/$name.seconds" 2>/dev/null || echo "?")")
    if [ "$status" -ne 0 ]; then
        cat "$scratch/$name.log"
        echo "== $name failed (status $status)"
        exit 1
    fi
    tail -n "$lines" "$scratch/$name.log"
    echo "== $name: passed in ${beside_seconds[-1]} s"
}
end_jobs() {
    local pid
    for pid in "${job_pid[@]}"; do
        kill -TERM -- "-$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap end_jobs EXIT

# The plain window and audio tests, then the installed game: its desktop entry and AppStream
# metadata pass their validators, and, installed into a folder, its launcher starts it from a home
# folder of its own
export install_root="$scratch/installed"
plain_windows() {
    ctest --test-dir build-test --output-on-failure -L display
    desktop-file-validate build-test/data/*.desktop
    appstreamcli validate --no-net build-test/data/*.metainfo.xml
    cmake --install build-test --component game --prefix "$install_root/usr" >/dev/null
    mkdir -p "$install_root/home"
    HOME="$install_root/home" XDG_STATE_HOME="" scripts/check-installed.sh "$install_root/usr/games/vesperine"
}
export -f plain_windows
beside "plain window and audio tests, installed launcher" \
    scripts/own-desktop.sh bash -c 'set -euo pipefail; plain_windows'

# The sanitized window and audio tests run Mesa's software GL driver, which needs two allowances:
# - Mesa unloads the driver when the window's display closes, before the leak check, so what the
#   driver's own globals still held looks lost, with stacks that point nowhere. Loaded up front,
#   the driver stays mapped and that memory stays reachable. (The sanitizer then no longer comes
#   first in the load order, which is harmless here.)
# - The driver's shader compiler (LLVM) frees with free() some buffers it allocated with operator
#   new. This sanitizer can only let that pass by turning the check off for the process.
gl_driver="$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1 || true)"
beside "sanitized window and audio tests" scripts/own-desktop.sh \
    env ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0:alloc_dealloc_mismatch=0" LD_PRELOAD="$gl_driver" \
    LIBGL_ALWAYS_SOFTWARE=1 ctest --test-dir build-sanitize --output-on-failure -L display

# The other tests, sanitized
nice -n 10 ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -LE display

# Fuzz the sprite reader for a minute from the game's sprites and the seed corpus, and the input
# recording reader for a minute from the demo and its seeds, each in a scratch copy, so that the
# inputs they add stay out of the tree. They start once the other tests are done, and have the
# cores the window tests leave. A crash fails the run; its input is kept.
mkdir -p build-sanitize/crashes "$scratch/sprite" "$scratch/recording"
cp sprites/*.txt tests/fuzz/corpus/* "$scratch/sprite"/
cp demo/*.vpr tests/fuzz/recordings/* "$scratch/recording"/
fuzz() {
    local reader="$1"
    nice -n 10 "build-sanitize/tests/fuzz/vp_fuzz_$reader" -max_total_time=60 -print_final_stats=1 \
        -artifact_prefix="build-sanitize/crashes/$reader-" "$scratch/$reader"
}
beside "fuzzing the sprite reader" fuzz sprite
beside "fuzzing the input recording reader" fuzz recording

fuzz_report() {
    local what="$1" keep="$2" status=0
    wait "${job_pid[fuzzing the $what]}" || status=$?
    unset "job_pid[fuzzing the $what]"
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$scratch/fuzzing the $what.log"
        echo "fuzz: the $what crashed; copy the input from build-sanitize/crashes/ into $keep"
        exit 1
    fi
    echo "fuzz: the $what: $(grep -m1 -o 'Done [0-9]* runs in [0-9]* second(s)' "$scratch/fuzzing the $what.log"), no crash"
}
fuzz_report "sprite reader" tests/fuzz/regressions/
fuzz_report "input recording reader" tests/fuzz/recordings/
await "sanitized window and audio tests"
await "plain window and audio tests, installed launcher" 12

# The example game on the engine, built against this tree (by the consumer project above) and
# against the installed engine; a consumer of the installed engine built with clang and no C++
# standard set, through CMake and through pkg-config
phase "example and engine package"
scripts/check-example.sh build-test build-test/consumer
scripts/check-engine-package.sh build-test

# The engine's API reference builds without a Doxygen warning
phase "API reference"
scripts/check-docs.sh

phase_table
