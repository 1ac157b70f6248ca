#!/usr/bin/env bash
# The Windows program's tests, under wine on a desktop of its own: builds the zip and the installer
# (scripts/build-windows.sh), then checks the unzipped game as a player would run it: --version,
# the title drawn as the Linux build draws it, the demo played to its end with the won screen, Q
# ending it with status 0, a junk recording refused on one line with status 2, its pace on the
# title, and a folder and a recording named beyond ASCII; then the installer, run silently, and its
# silent uninstall. Every wine run gets a fresh
# wine folder (WINEPREFIX) in a temporary folder, never the user's own, and a deadline.
#
#   scripts/test-windows.sh [JOBS]
#
# The Linux build's title is taken from BUILD (default build), built first when missing.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
here="$root/scripts"
jobs="${1:-2}"

# A desktop of its own: a private X server with OpenGL, and silent sound
if [ -z "${VP_WINDOWS_DESKTOP:-}" ]; then
    VP_WINDOWS_DESKTOP=1 exec "$here/own-desktop.sh" "$0" "$@"
fi

failures=0
pass() { echo "test-windows: ok: $*"; }
fail() {
    echo "test-windows: FAILED: $*" >&2
    failures=$((failures + 1))
}

"$here/build-windows.sh" "$jobs"
version="$(sed -n '1s/^[^(]*(\([^)]*\)).*/\1/p' "$root/debian/changelog")"
version="${version%%-*}"
name="vesperine-$version-windows-x64"
zip_file="$root/build-windows/$name.zip"
installer="$root/build-windows/vesperine-$version-setup.exe"

# A release without wine (scripts/setup.sh says so) still builds, checks and packs the program
if ! command -v wine >/dev/null; then
    echo "test-windows: wine is not installed (this release does not package it): $name.zip and" \
        "vesperine-$version-setup.exe are built and their imports checked, but not run"
    exit 0
fi

scratch="$(mktemp -d)"
cleanup() {
    # Every wine folder's server ends with its folder
    local prefix
    for prefix in "$scratch"/wine-*; do
        [ -d "$prefix" ] && WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap cleanup EXIT

export WINEDEBUG=-all
# No Mono nor Gecko: the game needs neither, and wine would offer to install them
export WINEDLLOVERRIDES="mscoree,mshtml="
# OpenAL Soft's own null output: no sound card needed, nothing heard
export ALSOFT_DRIVERS=null

# One wine folder made once, copied fresh for each run
echo "test-windows: making a wine folder"
template="$scratch/wine-template"
started=$SECONDS
if ! WINEPREFIX="$template" timeout 300 wineboot -i >"$scratch/wineboot.log" 2>&1; then
    cat "$scratch/wineboot.log" >&2
    echo "test-windows: wine could not make its folder" >&2
    exit 1
fi
WINEPREFIX="$template" timeout 60 wineserver -w || true
echo "test-windows: wine folder made in $((SECONDS - started)) s"
runs=0
fresh_prefix() {
    runs=$((runs + 1))
    prefix="$scratch/wine-$runs"
    cp -a "$template" "$prefix"
    export WINEPREFIX="$prefix"
}
end_prefix() {
    timeout 60 wineserver -k 2>/dev/null || true
}

# The engine's and the game's tests that need no window, cross-built and run under wine, in a
# folder with the game's DLLs. Left out: the window and audio suites (they drive an X server), and
# the two cases that hold glibc's rand()
# numbers for given seeds (Windows' C library draws others: the floor's tiles and the gnats lie
# elsewhere there, as the game takes them from the C library)
echo "test-windows: building the tests that need no window"
prefix_dir="$(sed -n 's/^VP_WINDOWS_PREFIX:PATH=//p' "$root/build-windows/build/CMakeCache.txt")"
if ! {
    cmake -S "$root" -B "$root/build-windows/tests" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DVP_WINDOWS_PREFIX="$prefix_dir" -DCMAKE_PREFIX_PATH="$prefix_dir" -DCMAKE_BUILD_TYPE=Release \
        -DVP_INSTALL=OFF -DVP_BUILD_TESTS=ON -DVP_WARNINGS_AS_ERRORS=ON \
        $(command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache) &&
        CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 \
            CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime" \
            cmake --build "$root/build-windows/tests" -j "$jobs" --target vp_windows_tests
} >"$scratch/tests-build.log" 2>&1; then
    tail -n 30 "$scratch/tests-build.log" >&2
    fail "the tests did not build"
else
    mkdir -p "$scratch/tests"
    cp "$root/build-windows/tests/tests/windows/vp_windows_tests.exe" "$root/build-windows/stage/$name"/*.dll \
        "$scratch/tests/"
    fresh_prefix
    status=0
    (cd "$scratch/tests" && timeout 600 wine vp_windows_tests.exe --gtest_brief=1 \
        --gtest_filter='-*Window.*:*Audio.*:TileTest.TakesARandomWholeCellDrawingYBeforeX:GnatTest.TakesARandomCellDrawingYBeforeX') >"$scratch/tests.out" 2>&1 ||
        status=$?
    summary="$(tr -d '\r' <"$scratch/tests.out" | grep -E '^\[  (PASSED|FAILED)  \]|tests? from .* ran' | tr '\n' ' ')"
    if [ "$status" -eq 0 ]; then
        pass "the tests under wine: $summary"
    else
        tr -d '\r' <"$scratch/tests.out" | grep -B 5 -A 5 'Failure\|FAILED' | head -n 60 >&2 || true
        fail "the tests under wine: status $status, $summary"
    fi
    end_prefix
fi

# The game as a player unzips it
unzip -q "$zip_file" -d "$scratch/zip"
game="$scratch/zip/$name"
[ -f "$game/vesperine.exe" ] || {
    echo "test-windows: the zip holds no $name/vesperine.exe" >&2
    exit 1
}

# The newest window titled Vesperine that was not there before, after a wait of at most 60 s
windows_before=""
note_windows() { windows_before="$(xdotool search --onlyvisible --name '^Vesperine$' 2>/dev/null | sort || true)"; }
new_window() {
    local window="" _
    for _ in $(seq 600); do
        window="$(comm -13 <(echo "$windows_before") <(xdotool search --onlyvisible --name '^Vesperine$' 2>/dev/null |
            sort) | tail -n 1)"
        [ -n "$window" ] && break
        sleep 0.1
    done
    echo "$window"
}
# The window's picture, for window-pixels.pl and compare-pictures.pl
shot() { xwd -silent -id "$1" >"$2" 2>/dev/null; }
# Yellow pixels (the title's and the won screen's colour) in a picture
yellow_in() { "$here/window-pixels.pl" ffff00 <"$1" | awk '{ print $5 }'; }
# Waits until the window shows the title (some 10,000 yellow pixels), at most 60 s
wait_for_title() {
    local _ pixels
    for _ in $(seq 120); do
        if shot "$1" "$scratch/probe.xwd" && [ "$(yellow_in "$scratch/probe.xwd" 2>/dev/null || echo 0)" -gt 10000 ]; then
            return 0
        fi
        sleep 0.5
    done
    return 1
}
# Presses Q in the window
press_q() {
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    xdotool keydown q
    sleep 0.3
    xdotool keyup q
}
# Waits for a background process for at most the seconds given; its status, or 124 when it did not end
wait_for() {
    local pid="$1" seconds="$2" _
    for _ in $(seq $((seconds * 10))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            local status=0
            wait "$pid" || status=$?
            return "$status"
        fi
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    return 124
}

# --version, on standard output, with status 0
fresh_prefix
status=0
answer="$(cd "$game" && timeout 120 wine vesperine.exe --version 2>"$scratch/version.err")" || status=$?
answer="${answer%$'\r'}"
if [ "$status" -eq 0 ] && [ "$answer" = "vesperine $version" ]; then
    pass "--version says \"$answer\""
else
    fail "--version: status $status, said \"$answer\" ($(head -c 300 "$scratch/version.err"))"
fi
end_prefix

# A junk recording: one line on standard error, status 2, no window
fresh_prefix
printf 'not a recording\n' >"$scratch/junk.vpr"
cp "$scratch/junk.vpr" "$game/junk.vpr"
status=0
(cd "$game" && timeout 120 wine vesperine.exe --replay junk.vpr >"$scratch/junk.out" 2>"$scratch/junk.err") || status=$?
lines="$(grep -c . "$scratch/junk.err" || true)"
if [ "$status" -eq 2 ] && [ "$lines" -eq 1 ]; then
    pass "a junk recording: status 2, \"$(tr -d '\r' <"$scratch/junk.err")\""
else
    fail "a junk recording: status $status, $lines lines: $(head -c 300 "$scratch/junk.err")"
fi
rm -f "$game/junk.vpr"
end_prefix

# The title as the Linux build draws it: pictures of both of its torches' frames
linux_program="$root/${BUILD:-build}/vesperine"
if [ ! -x "$linux_program" ]; then
    echo "test-windows: building the Linux program for its title"
    cmake -S "$root" -B "$root/${BUILD:-build}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$root/${BUILD:-build}" -j "$jobs" --target vesperine >/dev/null
fi
linux_folder="$scratch/linux"
mkdir -p "$linux_folder"
ln -s "$root/sprites" "$root/sounds" "$root/vp-font.ttf" "$linux_folder/"
note_windows
(cd "$linux_folder" && exec "$linux_program" >/dev/null 2>&1) &
linux_game=$!
window="$(new_window)"
linux_shots=()
if [ -n "$window" ] && wait_for_title "$window"; then
    # Ten pictures at a pace out of step with the torches', so that each of their frames is seen
    for i in 1 2 3 4 5 6 7 8 9 10; do
        shot "$window" "$scratch/linux-$i.xwd" && linux_shots+=("$scratch/linux-$i.xwd")
        sleep 0.17
    done
    press_q "$window"
fi
wait_for "$linux_game" 30 || true

# The Windows title, Q, and the pace: two runs ended by Q 5 s and 15 s after the title showed,
# whose logs' steps differ by the steps of 10 s
steps_until_q() {
    local seconds="$1" run="$2"
    fresh_prefix
    rm -f "$game/vesperine.log"
    note_windows
    (cd "$game" && exec timeout 180 wine vesperine.exe >"$scratch/$run.out" 2>"$scratch/$run.err") &
    local pid=$!
    local window
    window="$(new_window)"
    if [ -z "$window" ]; then
        fail "$run: no window titled Vesperine"
        wait_for "$pid" 10 || true
        end_prefix
        steps=0
        return
    fi
    if ! wait_for_title "$window"; then
        fail "$run: no title in the window"
    else
        # Pictures of the title, compared once the run is over: both runs take them alike
        local i
        for i in 1 2 3 4 5; do
            shot "$window" "$scratch/$run-$i.xwd"
            sleep 0.17
        done
    fi
    sleep "$seconds"
    press_q "$window"
    local status=0
    wait_for "$pid" 60 || status=$?
    if [ "$status" -eq 0 ]; then
        pass "$run: Q ends the game with status 0"
    else
        fail "$run: Q: status $status ($(head -c 300 "$scratch/$run.err"))"
    fi
    end_prefix
    steps="$(grep -c '^In loop' "$game/vesperine.log" 2>/dev/null || true)"
}
steps=0
steps_until_q 5 title
short="${steps:-0}"
steps_until_q 15 pace
long="${steps:-0}"

# The title as the Linux build draws it, within the bound of the pixel tests: at most 800 edge
# pixels, by at most 8 levels; the nearest of the pictures of either torch frame counts
best=""
for windows_shot in "$scratch"/title-*.xwd; do
    [ -f "$windows_shot" ] || continue
    for linux_shot in "${linux_shots[@]}"; do
        result="$("$here/compare-pictures.pl" "$linux_shot" "$windows_shot" 2>&1 || true)"
        count="$(awk '{ print $3 }' <<<"$result")"
        largest="$(awk '{ print $5 }' <<<"$result")"
        if [[ "$count" =~ ^[0-9]+$ ]] && { [ -z "$best" ] || [ "$count" -lt "${best%% *}" ]; }; then
            best="$count $largest $result"
        fi
    done
done
if [ -n "$best" ] && [ "${best%% *}" -le 800 ] && [ "$(cut -d ' ' -f 2 <<<"$best")" -le 8 ]; then
    pass "the title as the Linux build draws it (${best#* * })"
else
    fail "the title differs from the Linux build's: ${best:-no pictures to compare}"
fi
pace=$(((long - short) / 10))
echo "test-windows: pace on the title under wine: $pace steps a second ($short steps in a 5 s run, $long in 15 s)"
[ "$pace" -gt 0 ] || fail "no pace measured"

# The demo played to its end, the won screen seen: the won picture is yellow, over the level, where
# play shows a few hundred yellow pixels at most, and far fewer than either of the title's frames
title_least="$(for linux_shot in "${linux_shots[@]}"; do yellow_in "$linux_shot"; done | sort -n | head -n 1)"
fresh_prefix
note_windows
(cd "$game" && exec timeout 300 wine vesperine.exe --demo >"$scratch/demo.out" 2>"$scratch/demo.err") &
demo=$!
window="$(new_window)"
won=""
if [ -n "$window" ]; then
    for _ in $(seq 600); do
        kill -0 "$demo" 2>/dev/null || break
        if [ -z "$won" ] && shot "$window" "$scratch/demo.xwd"; then
            read -r _ _ _ _ yellow < <("$here/window-pixels.pl" ffff00 <"$scratch/demo.xwd" 2>/dev/null || echo "0 lit 0 ffff00 0")
            if [ "${yellow:-0}" -ge 1000 ] && [ $((yellow * 10)) -lt $((${title_least:-0} * 8)) ]; then
                won="$yellow"
            fi
        fi
        grep -q 'replay ended' "$scratch/demo.out" 2>/dev/null && break
        sleep 0.2
    done
    press_q "$window"
fi
wait_for "$demo" 60 || true
ended="$(tr -d '\r' <"$scratch/demo.out" | grep 'replay ended' || true)"
# Every step of the shipped demo, as its end line counts them
demo_steps="$(tail -n 1 "$game/demo/won-game.vpr" | sed -n 's/^end \([0-9]*\)$/\1/p')"
if [ -n "$demo_steps" ] && [ "$ended" = "vesperine: replay ended after $demo_steps steps" ] && [ -n "$won" ]; then
    pass "--demo: \"$ended\", the won screen seen ($won yellow pixels; the title has ${title_least:-?})"
else
    fail "--demo: \"$ended\", won screen: ${won:-not seen} ($(head -c 300 "$scratch/demo.err"))"
fi
end_prefix

# Names beyond ASCII (a player named Zoë): the game unzipped into such a folder writes its log
# there and records to a file of such a name, and plays that recording back (its Q ends it)
fresh_prefix
own_folder="$scratch/Zoë"
mkdir -p "$own_folder"
cp -r "$game" "$own_folder/"
own_game="$own_folder/$name"
recording="partie-à-Zoë.vpr"
note_windows
(cd "$own_game" && LC_ALL=C.UTF-8 exec timeout 180 wine vesperine.exe --record "$recording" \
    >"$scratch/record.out" 2>"$scratch/record.err") &
recorder=$!
window="$(new_window)"
if [ -n "$window" ] && wait_for_title "$window"; then
    sleep 1
    press_q "$window"
fi
status=0
wait_for "$recorder" 60 || status=$?
replayed=0
if [ "$status" -eq 0 ] && [ -s "$own_game/$recording" ] && grep -q '^In loop' "$own_game/vesperine.log" 2>/dev/null; then
    (cd "$own_game" && LC_ALL=C.UTF-8 timeout 180 wine vesperine.exe --replay "$recording" \
        >"$scratch/replay.out" 2>"$scratch/replay.err") || replayed=$?
    if [ "$replayed" -eq 0 ]; then
        pass "names beyond ASCII: the log in $(basename "$own_folder")/, $recording recorded and played back"
    else
        fail "names beyond ASCII: the replay of $recording: status $replayed ($(head -c 300 "$scratch/replay.err"))"
    fi
else
    fail "names beyond ASCII: recording: status $status, $(ls "$own_game" | tr '\n' ' ') ($(head -c 300 "$scratch/record.err"))"
fi
end_prefix

# The installer, silently, and the installed game started from its folder as the Start menu does
fresh_prefix
status=0
timeout 300 wine "$installer" /S >/dev/null 2>&1 || status=$?
timeout 60 wineserver -w || true
folder="$WINEPREFIX/drive_c/Program Files/Vesperine"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vesperine.lnk"
missing=""
for file in vesperine.exe vp-font.ttf LICENSE README.txt uninstall.exe sprites/gamestart-spr.txt sounds/dungeon.wav \
    demo/won-game.vpr $(cd "$game" && ls ./*.dll); do
    [ -f "$folder/$file" ] || missing+=" $file"
done
[ -f "$menu" ] || missing+=" the Start menu entry"
registry="$(timeout 60 wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vesperine' 2>/dev/null |
    tr -d '\r' || true)"
grep -q "DisplayVersion.*$version" <<<"$registry" || missing+=" the uninstall entry's version"
grep -q 'Publisher' <<<"$registry" || missing+=" the uninstall entry's publisher"
grep -q 'DisplayIcon' <<<"$registry" || missing+=" the uninstall entry's icon"
if [ "$status" -eq 0 ] && [ -z "$missing" ]; then
    pass "the installer (/S): $(cd "$folder" && find . -type f | wc -l) files, the Start menu entry, the uninstall entry"
else
    fail "the installer (/S): status $status, missing:$missing"
fi
note_windows
(cd "$folder" && exec timeout 180 wine vesperine.exe >"$scratch/installed.out" 2>"$scratch/installed.err") &
installed=$!
window="$(new_window)"
if [ -n "$window" ] && wait_for_title "$window"; then
    sleep 2
    press_q "$window"
fi
status=0
wait_for "$installed" 60 || status=$?
log="$(ls "$WINEPREFIX"/drive_c/users/*/AppData/Local/Vesperine/vesperine.log 2>/dev/null | head -n 1 || true)"
if [ "$status" -eq 0 ] && [ -n "$log" ] && grep -q '^In loop' "$log" && [ ! -e "$folder/vesperine.log" ]; then
    pass "the installed game starts and quits, its log in %LOCALAPPDATA%\\Vesperine ($(grep -c '^In loop' "$log") steps)"
else
    fail "the installed game: status $status, log ${log:-missing} ($(head -c 300 "$scratch/installed.err"))"
fi
status=0
timeout 120 wine "C:\\Program Files\\Vesperine\\uninstall.exe" /S >/dev/null 2>&1 || status=$?
# The uninstaller runs on from a copy of itself: wait for it
timeout 120 wineserver -w || true
left="$( [ -d "$folder" ] && cd "$folder" && find . -mindepth 1 | head -n 5 || true)"
if [ "$status" -eq 0 ] && [ ! -d "$folder" ] && [ ! -f "$menu" ]; then
    pass "the silent uninstall leaves nothing of the game"
else
    fail "the silent uninstall: status $status, left: ${left:-the folder}$([ -f "$menu" ] && echo ', the Start menu entry')"
fi
end_prefix

if [ "$failures" -gt 0 ]; then
    echo "test-windows: $failures failed" >&2
    exit 1
fi
echo "test-windows: all passed"
