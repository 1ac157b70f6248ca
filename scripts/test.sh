#!/usr/bin/env bash
# The whole test suite: build with warnings as errors, run every test (under a virtual X
# server when there is no display), and check that the project builds inside another one; then
# fuzz the sprite reader and run every test again under the sanitizers.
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

# The sources keep the project's format (.clang-format), checked by one clang-format version
scripts/format.sh

# Everything, tests, benchmarks and tools included, builds with warnings as errors
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVP_WARNINGS_AS_ERRORS=ON \
    -DVP_BUILD_TESTS=ON -DVP_BUILD_BENCH=ON -DVP_BUILD_TOOLS=ON >/dev/null
cmake --build build-test -j "$jobs"
# Every engine and game header compiles on its own
cmake --build build-test -j "$jobs" --target all_verify_interface_header_sets

# A consumer project that pulls the engine and the game in with add_subdirectory
cmake -S tests/consumer -B build-test/consumer -DVP_ROOT="$root" >/dev/null
cmake --build build-test/consumer -j "$jobs"
build-test/consumer/consumer

# Audio runs on OpenAL's null output where there is no sound card
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
ctest --test-dir build-test --output-on-failure -j "$jobs"
# The engine and game tests hold no order between them: each binary, run whole as one process in
# a shuffled order, passes too (the window and audio ones run alone, as above)
for binary in vp_engine_tests vp_game_tests; do
    build-test/tests/$binary --gtest_shuffle --gtest_filter='-*Window.*:*Audio.*' --gtest_brief=1
done

# Fuzz the sprite reader for a minute from the game's sprites and the seed corpus, in a scratch
# copy, so that the inputs it adds stay out of the tree. A crash fails the run; its input is kept.
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVP_FUZZ=ON \
    -DVP_BUILD_TESTS=OFF -DVP_BUILD_BENCH=OFF -DVP_BUILD_TOOLS=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target vp_fuzz_sprite
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
cp sprites/*.txt tests/fuzz/corpus/* "$corpus"/
mkdir -p build-fuzz/crashes
if ! build-fuzz/tests/fuzz/vp_fuzz_sprite -max_total_time=60 -print_final_stats=1 \
    -artifact_prefix=build-fuzz/crashes/ "$corpus" >build-fuzz/fuzz.log 2>&1; then
    tail -n 60 build-fuzz/fuzz.log
    echo "fuzz: the sprite reader crashed; copy the input from build-fuzz/crashes/ into tests/fuzz/regressions/"
    exit 1
fi
echo "fuzz: $(grep -m1 -o 'Done [0-9]* runs in [0-9]* second(s)' build-fuzz/fuzz.log), no crash"

# The same tests again with AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer.
# Warnings are shown but not fatal here: the compiler's checks see the sanitizers' instrumentation
# and report paths no program takes (GCC 16 warns of array bounds on a devirtualisation it only
# guesses at), and GCC's own manual advises against -Werror with sanitizers. The plain build
# above compiles the same sources with warnings as errors.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVP_SANITIZE=ON -DVP_WARNINGS_AS_ERRORS=OFF \
    -DVP_BUILD_TESTS=ON -DVP_BUILD_BENCH=OFF -DVP_BUILD_TOOLS=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -LE display

# The window and audio tests run Mesa's software GL driver, which needs two allowances:
# - Mesa unloads the driver when the window's display closes, before the leak check, so what the
#   driver's own globals still held looks lost, with stacks that point nowhere. Loaded up front,
#   the driver stays mapped and that memory stays reachable. (The sanitizer then no longer comes
#   first in the load order, which is harmless here.)
# - The driver's shader compiler (LLVM) frees with free() some buffers it allocated with operator
#   new. This sanitizer can only let that pass by turning the check off for the process.
gl_driver="$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1 || true)"
ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0:alloc_dealloc_mismatch=0" LD_PRELOAD="$gl_driver" \
    LIBGL_ALWAYS_SOFTWARE=1 ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -L display

# The installed game: its desktop entry and AppStream metadata pass their validators, and,
# installed into a folder, its launcher starts it from a home folder of its own
desktop-file-validate build-test/data/*.desktop
appstreamcli validate --no-net build-test/data/*.metainfo.xml
install_root="$(mktemp -d)"
trap 'rm -rf "$corpus" "$install_root"' EXIT
cmake --install build-test --component game --prefix "$install_root/usr" >/dev/null
mkdir -p "$install_root/home"
HOME="$install_root/home" XDG_STATE_HOME="" scripts/check-installed.sh "$install_root/usr/games/vesperine"

# The example game on the engine, built against this tree and against the installed engine
scripts/check-example.sh build-test
scripts/check-engine-package.sh build-test
scripts/check-docs.sh
