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
source "$root/scripts/desktop.sh"
ensure_display "$0" "$@"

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

# Checks with deadlines, side by side, and a `run alone:` line for each test that fails
source "$root/scripts/test-jobs.sh"
# A test's own deadline in ctest, sized for a loaded two-core machine (a group of window tests run
# in one process has a longer one of its own, in tests/CMakeLists.txt)
test_deadline=300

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
# shuffled order (the engine and game tests hold no order between them): the order's seed is
# printed, and VP_SHUFFLE_SEED=N replays it. Audio runs on OpenAL's null output where there is no
# sound card.
phase "tests without a window"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
alone "tests without a window" build-test "ALSOFT_DRIVERS=$ALSOFT_DRIVERS"
checked "tests without a window" 1200 ctest --test-dir build-test --output-on-failure -j "$jobs" -LE display \
    --timeout "$test_deadline"
seed="${VP_SHUFFLE_SEED:-$((RANDOM % 99999 + 1))}"
echo "shuffle seed $seed (VP_SHUFFLE_SEED=$seed make test replays this order)"
for binary in vp_engine_tests vp_game_tests; do
    shuffled=(build-test/tests/$binary --gtest_shuffle --gtest_random_seed="$seed" --gtest_filter='-*Window.*:*Audio.*'
        --gtest_brief=1)
    status=0
    timeout -k 10 600 "${shuffled[@]}" || status=$?
    if [ "$status" -ne 0 ]; then
        [ "$status" -ne 124 ] || echo "deadline: $binary, shuffled, ran out after 600 s"
        echo "run alone: ALSOFT_DRIVERS=$ALSOFT_DRIVERS ${shuffled[*]}"
        exit 1
    fi
done

# Everything again with AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer, built by
# GCC: its precompiled headers take the paths the cache makes relative, so a clone in another
# folder gets every compile from the cache (clang's record absolute ones, which no other clone can
# reuse). Then clang builds the two fuzz targets, which libFuzzer needs, with the sanitizers of
# their own; they share no precompiled header. Warnings are shown but not fatal here: the
# compiler's checks see the sanitizers' instrumentation and report paths no program takes, and
# GCC's own manual advises against -Werror with sanitizers. The plain build above compiles the same
# sources with warnings as errors.
phase "sanitized build (GCC), fuzz build (clang)"
cmake -S . -B build-sanitize -DCMAKE_CXX_COMPILER="$(command -v g++)" "${optimised[@]}" "${cache[@]}" \
    -DVP_SANITIZE=ON -DVP_WARNINGS_AS_ERRORS=OFF -DVP_BUILD_TESTS=ON -DVP_BUILD_BENCH=OFF \
    -DVP_BUILD_TOOLS=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER="$(command -v clang++)" "${optimised[@]}" "${cache[@]}" \
    -DVP_FUZZ=ON -DVP_BUILD_TESTS=OFF -DVP_BUILD_BENCH=OFF -DVP_BUILD_TOOLS=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target vp_fuzz_sprite vp_fuzz_recording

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
sanitizers="ASAN_OPTIONS=$ASAN_OPTIONS LSAN_OPTIONS=$LSAN_OPTIONS UBSAN_OPTIONS=$UBSAN_OPTIONS"

# The slow groups below stop at their first failed test (--stop-on-failure), which then ends the run.
# The plain window and audio tests, then the installed game: its desktop entry and AppStream
# metadata pass their validators, and, installed into a folder, its launcher starts it from a home
# folder of its own
export install_root="$scratch/installed" test_deadline
plain_windows() {
    ctest --test-dir build-test --output-on-failure --stop-on-failure -L display --timeout "$test_deadline"
    desktop-file-validate build-test/data/*.desktop
    appstreamcli validate --no-net build-test/data/*.metainfo.xml
    cmake --install build-test --component game --prefix "$install_root/usr" >/dev/null
    mkdir -p "$install_root/home"
    HOME="$install_root/home" XDG_STATE_HOME="" scripts/check-installed.sh "$install_root/usr/games/vesperine" ||
        {
            echo "run alone: cmake --install build-test --component game --prefix /tmp/vp/usr &&" \
                "mkdir -p /tmp/vp/home && HOME=/tmp/vp/home XDG_STATE_HOME= scripts/own-desktop.sh" \
                "scripts/check-installed.sh /tmp/vp/usr/games/vesperine"
            return 1
        }
}
export -f plain_windows
name="plain window and audio tests, installed launcher"
alone "$name" build-test "ALSOFT_DRIVERS=$ALSOFT_DRIVERS scripts/own-desktop.sh"
job_lines[$name]=12
beside "$name" 2400 scripts/own-desktop.sh bash -c 'set -euo pipefail; plain_windows'

# The sanitized window and audio tests run Mesa's software GL driver, which needs two allowances:
# - Mesa unloads the driver when the window's display closes, before the leak check, so what the
#   driver's own globals still held looks lost, with stacks that point nowhere. Loaded up front,
#   the driver stays mapped and that memory stays reachable. (The sanitizer then no longer comes
#   first in the load order, which is harmless here.)
# - The driver's shader compiler (LLVM) frees with free() some buffers it allocated with operator
#   new. This sanitizer can only let that pass by turning the check off for the process.
gl_driver="$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1 || true)"
sanitized_gl=(env ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0:alloc_dealloc_mismatch=0"
    LD_PRELOAD="$gl_driver" LIBGL_ALWAYS_SOFTWARE=1)
name="sanitized window and audio tests"
alone "$name" build-sanitize "${sanitized_gl[*]:1} LSAN_OPTIONS=$LSAN_OPTIONS UBSAN_OPTIONS=$UBSAN_OPTIONS" \
    "ALSOFT_DRIVERS=$ALSOFT_DRIVERS scripts/own-desktop.sh"
beside "$name" 2400 scripts/own-desktop.sh "${sanitized_gl[@]}" \
    ctest --test-dir build-sanitize --output-on-failure --stop-on-failure -L display --timeout "$test_deadline"

# The other tests, sanitized, fill the cores the window tests leave, at a lower priority, so the
# windows keep their pace
name="sanitized tests without a window"
alone "$name" build-sanitize "$sanitizers ALSOFT_DRIVERS=$ALSOFT_DRIVERS"
beside "$name" 2400 nice -n 10 ctest --test-dir build-sanitize --output-on-failure --stop-on-failure -j "$jobs" \
    -LE display --timeout "$test_deadline"

# Once they pass, fuzz the sprite reader for a minute from the game's sprites and the seed corpus,
# and the input recording reader for a minute from the demo and its seeds, each in a scratch copy,
# so that the inputs they add stay out of the tree. An input that crashes, or takes longer than
# its own deadline, fails the run and is kept.
mkdir -p build-fuzz/crashes "$scratch/sprite" "$scratch/recording"
cp sprites/*.txt tests/fuzz/corpus/* "$scratch/sprite"/
cp demo/*.vpr tests/fuzz/recordings/* "$scratch/recording"/
start_fuzzing() {
    [ "$1" = "sanitized tests without a window" ] || return 0
    local reader name
    for reader in sprite recording; do
        name="fuzzing the $reader reader"
        alone "$name" "" "$sanitizers build-fuzz/tests/fuzz/vp_fuzz_$reader"
        job_summary[$name]='Done [0-9]* runs in [0-9]* second(s)'
        job_failed_lines[$name]=60
        job_note[$name]="fuzz: keep the input: copy it from build-fuzz/crashes/ into tests/fuzz/$(
            [ "$reader" = sprite ] && echo regressions || echo recordings)/"
        beside "$name" 600 nice -n 10 "build-fuzz/tests/fuzz/vp_fuzz_$reader" -max_total_time=60 -timeout=30 \
            -print_final_stats=1 -artifact_prefix="build-fuzz/crashes/$reader-" "$scratch/$reader"
    done
}
await_jobs start_fuzzing

# The example game on the engine, built against this tree (by the consumer project above) and
# against the installed engine; a consumer of the installed engine built with clang and no C++
# standard set, through CMake and through pkg-config
phase "example and engine package"
scripts/check-example.sh build-test build-test/consumer
scripts/check-engine-package.sh build-test

# The engine's API reference builds without a Doxygen warning
phase "API reference"
scripts/check-docs.sh

# The Windows program: the libraries under it, cross-built with mingw-w64 from Debian's sources
# once into a cache outside the clone (the first time a phase of its own, of some minutes; then
# seconds), then the program, its zip and installer, tested under wine on a desktop of its own
phase "Windows libraries (built once, then cached)"
checked "Windows libraries" 5400 scripts/windows-libs.sh "$jobs"
phase "Windows program, zip and installer under wine"
job_note["Windows program, zip and installer under wine"]="run alone: BUILD=build-test scripts/test-windows.sh"
checked "Windows program, zip and installer under wine" 1800 env BUILD=build-test scripts/test-windows.sh "$jobs"

phase_table
