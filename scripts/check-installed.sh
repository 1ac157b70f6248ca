#!/usr/bin/env bash
# Starts an installed Vesperine as a player does, from the home folder, and checks what the player
# gets: the title picture in the window, whose class the desktop entry names and which carries the
# game's icon, the log in the state folder with a line per step, and status 0 after Q. Then the
# launcher where it cannot use the state folder: a read-only home, no HOME at all, and a second
# launcher while the first runs; each runs the game in a private folder, says so on one line, and
# ends with status 0 after Q (the second of two at once after a stop signal to its launcher), and
# both logs of the two at once stay whole. Then what the launcher does with recordings and its
# folders: a stop signal to the whole process group leaves the recording whole, the program's exit
# status is passed on, a killed launcher's folder goes at the next start, a current folder removed
# or named with a line feed, and a link in the lock's place.
# Runs under the X server named by DISPLAY, or a virtual one when there is none.
#
#   scripts/check-installed.sh [LAUNCHER]    (default: vesperine, found on PATH)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/desktop.sh"
ensure_display "$0" "$@"
launcher="${1:-vesperine}"
state="${XDG_STATE_HOME:-$HOME/.local/state}/vesperine"
scratch="$(mktemp -d)"
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
pids=()
fail() {
    echo "check-installed: $*" >&2
    for file in "$scratch"/*.err; do
        [ -s "$file" ] && sed "s|^|  $(basename "$file" .err) stderr: |" "$file" | head -n 20 >&2
    done
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    exit 1
}

# Starts the launcher as run NAME, with any environment settings given, from the current folder,
# and waits for its new window: sets pid and window, and keeps standard error in NAME.err
start() {
    local name="$1"
    shift
    local before
    before="$(xdotool search --onlyvisible --name '^Vesperine$' 2>/dev/null | sort || true)"
    env "$@" "$launcher" 2>"$scratch/$name.err" >/dev/null &
    pid=$!
    pids+=("$pid")
    window=""
    local deadline=$((SECONDS + 20))
    while [ -z "$window" ] && [ "$SECONDS" -lt "$deadline" ]; do
        window="$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '^Vesperine$' 2>/dev/null | sort) |
            head -n 1 || true)"
        [ -n "$window" ] || sleep 0.2
    done
    [ -n "$window" ] || fail "$name: no window titled Vesperine"
}

# The title picture in the window: yellow text on black, drawn within a few seconds
check_title() {
    local name="$1" size="" lit=0 yellow=0 pixels
    local deadline=$((SECONDS + 30))
    while [ "$SECONDS" -lt "$deadline" ]; do
        pixels="$(xwd -silent -id "$window" 2>/dev/null | "$here/window-pixels.pl" ffff00 2>/dev/null || true)"
        read -r size _ lit _ yellow <<<"${pixels:-none lit 0 ffff00 0}" || true
        [ "$yellow" -gt 10000 ] && break
        sleep 0.2
    done
    echo "check-installed: $name: window $size, $lit pixels lit, $yellow of them the title's yellow"
    [ "$size" = 1024x768 ] || fail "$name: the window is $size, not 1024x768"
    [ "$yellow" -gt 10000 ] || fail "$name: no title picture in the window"
}

# Lets the game play two seconds past its title, some 60 steps, or 20 on a loaded machine (the log
# reaches the disk only in 4 KB pieces, about 500 steps, so it cannot tell), then holds Q for a
# few steps through the X server's test extension, which ends the game: status 0 within 5 s
quit_after_steps() {
    local name="$1"
    sleep 2
    xdotool windowfocus --sync "$window"
    xdotool keydown q
    sleep 0.3
    xdotool keyup q
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "$name: still running 5 s after Q"
    local status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "$name: exit status $status after Q"
    echo "check-installed: $name: exit status 0 after Q"
}

# A whole log of one run: "in run" first, then more than ten steps
check_log() {
    local name="$1" log="$2" steps
    steps="$(grep -c '^In loop$' "$log" || true)"
    [ "$(head -n 1 "$log")" = "in run" ] || fail "$name: $log does not start with 'in run'"
    [ "$steps" -gt 10 ] || fail "$name: only $steps 'In loop' lines in $log"
    echo "check-installed: $name: $log is whole: 'in run', then $steps 'In loop' lines"
}

# The private folder a run says it uses, on its one line beginning "vesperine:"
private_folder() {
    local name="$1" lines
    lines="$(grep -c '^vesperine: ' "$scratch/$name.err" || true)"
    [ "$lines" -eq 1 ] || fail "$name: $lines lines beginning 'vesperine:' on standard error, not one"
    sed -n 's/^vesperine: .*; running in \(.*\), a private folder removed at the end$/\1/p' "$scratch/$name.err"
}

# Keeps a copy of a private folder's log while the run goes on, for after the run removes it
keep_log() {
    local log="$1" copy="$2"
    while kill -0 "$pid" 2>/dev/null; do
        cp "$log" "$copy" 2>/dev/null || true
        sleep 0.05
    done
}

# Plays one run in a private folder: the one line saying so, the title, Q, the folder removed
play_private() {
    local name="$1"
    shift
    start "$name" "$@"
    local folder
    folder="$(private_folder "$name")"
    [ -n "$folder" ] && [ -d "$folder" ] || fail "$name: no private folder named on standard error"
    check_title "$name"
    quit_after_steps "$name"
    [ ! -e "$folder" ] || fail "$name: the private folder $folder is still there after the run"
    echo "check-installed: $name: $(head -n 1 "$scratch/$name.err")"
    echo "check-installed: $name: the private folder is gone"
}

cd "$HOME"

# 1. From the home folder, in the state folder
start home
# The desktop knows the window: its class is the one the installed desktop entry names, and it
# carries the game's icon (set just after the window opens: give it a moment)
applications="$(dirname "$(readlink -f "$(command -v "$launcher")")")/../share/applications"
wm_class="$(sed -n 's/^StartupWMClass=//p' "$applications"/*.desktop)"
[ -n "$wm_class" ] || fail "the desktop entry in $applications names no StartupWMClass"
for _ in $(seq 50); do
    properties="$(xprop -id "$window" WM_CLASS _NET_WM_ICON 2>/dev/null || true)"
    grep -q '^_NET_WM_ICON(CARDINAL) = ' <<<"$properties" && break
    sleep 0.1
done
grep -q "^WM_CLASS(STRING) = \"[^\"]*\", \"$wm_class\"\$" <<<"$properties" ||
    fail "the window's class is not $wm_class: $(grep '^WM_CLASS' <<<"$properties")"
grep -q '^_NET_WM_ICON(CARDINAL) = .*Icon (64 x 64)' <<<"$properties" || fail "the window carries no 64 x 64 icon"
echo "check-installed: the window's class is $wm_class, as the desktop entry says, and it carries the icon"
check_title home
quit_after_steps home
[ -L "$state/sprites" ] && [ -L "$state/sounds" ] && [ -L "$state/vp-font.ttf" ] ||
    fail "$state does not link sprites, sounds and vp-font.ttf"
check_log home "$state/vesperine.log"
! grep -q '^vesperine: ' "$scratch/home.err" || fail "home: the game or its launcher reported missing data"

# 2. A read-only home: a folder without write permission, or, for root, whom permissions do not
# stop, /proc, where no folder can be made
readonly_home="$scratch/read-only-home"
mkdir -p "$readonly_home"
chmod a-w "$readonly_home"
[ "$(id -u)" -eq 0 ] && readonly_home=/proc
(cd "$readonly_home" && play_private read-only-home HOME="$readonly_home" XDG_STATE_HOME=)

# 3. No HOME at all
play_private no-home -u HOME -u XDG_STATE_HOME

# 4. Two at once: the second runs in a private folder while the first keeps the state folder
start first
first_pid=$pid first_window=$window
check_title first
start second
second_folder="$(private_folder second)"
[ -n "$second_folder" ] || fail "second: no private folder named on standard error"
grep -q "another vesperine runs in" "$scratch/second.err" || fail "second: does not say another one runs"
check_title second
keep_log "$second_folder/vesperine.log" "$scratch/second.log" &
# The second ends by a stop signal to its launcher, which passes it on to the game: Q would go
# through the keyboard both games read. It runs until the first piece of its log is on the disk
# (about 15 s), so that the copy kept above shows the log whole before the run removes the folder.
deadline=$((SECONDS + 90))
while [ "$(grep -c '^In loop$' "$second_folder/vesperine.log" 2>/dev/null || true)" -lt 10 ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "second: no piece of its log on the disk within 90 s"
    sleep 0.1
done
kill -TERM "$pid"
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "second: still running 10 s after a stop signal to its launcher"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "second: exit status $status after a stop signal to its launcher"
[ ! -e "$second_folder" ] || fail "second: the private folder $second_folder is still there after the run"
echo "check-installed: second: exit status 0 after a stop signal to its launcher; the private folder is gone"
kill -0 "$first_pid" 2>/dev/null || fail "first: ended when the second one did"
pid=$first_pid window=$first_window
quit_after_steps first
wait
check_log first "$state/vesperine.log"
check_log second "$scratch/second.log"
echo "check-installed: second: $(head -n 1 "$scratch/second.err")"

# 5. The launcher passes its arguments on, and links the demo that --demo plays
version="$("$launcher" --version 2>/dev/null)" || fail "--version ended with a failure"
case "$version" in
"vesperine "[0-9]*) ;;
*) fail "--version printed \"$version\"" ;;
esac
[ -L "$state/demo" ] && [ -r "$state/demo/won-game.vpr" ] || fail "$state does not link the demo"
echo "check-installed: $version; the demo is linked"

# 6. A recording named relative to where the command was typed is read from there: junk there is
# refused, naming that file, with status 2 before any window opens
printf 'junk\n' >"$scratch/junk.vpr"
status=0
(cd "$scratch" && "$launcher" --replay junk.vpr) 2>"$scratch/junk.err" >/dev/null || status=$?
[ "$status" -eq 2 ] || fail "--replay junk.vpr ended with status $status, not 2"
grep -q "^vesperine: $scratch/junk.vpr: " "$scratch/junk.err" ||
    fail "--replay junk.vpr did not name $scratch/junk.vpr: $(head -n 1 "$scratch/junk.err")"
echo "check-installed: --replay junk.vpr from another folder: $(head -n 1 "$scratch/junk.err")"

# 7. A recording made through the launcher in a private folder survives a stop signal to the whole
# process group (a closed terminal, a session's end), which reaches the game from the sender and
# from its launcher: each run ends with status 0 and its recording whole
steps_in() {
    local file="$1" deadline=$((SECONDS + 20))
    while [ "$(wc -l 2>/dev/null <"$file" || echo 0)" -lt 30 ] && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.1
    done
    [ "$(wc -l 2>/dev/null <"$file" || echo 0)" -ge 30 ]
}
for run in 1 2 3; do
    recording="$scratch/group-$run.vpr"
    setsid env -u HOME -u XDG_STATE_HOME "$launcher" --record "$recording" 2>"$scratch/group.err" >/dev/null &
    pid=$!
    pids+=("$pid")
    steps_in "$recording" || fail "group $run: no steps recorded in $recording"
    kill -TERM -- "-$pid"
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "group $run: exit status $status after a stop signal to the process group"
    [ "$(tail -n 1 "$recording")" = "end $(($(wc -l <"$recording") - 5))" ] ||
        fail "group $run: the recording is not whole: $(tail -n 1 "$recording")"
done
echo "check-installed: a stop signal to the process group, 3 runs: status 0, the recording whole"

# 8. The launcher passes the program's exit status on from a private folder too: a name taken is
# refused with status 2, and the file stays as it was
status=0
env -u HOME -u XDG_STATE_HOME "$launcher" --record "$scratch/group-1.vpr" 2>"$scratch/taken.err" >/dev/null ||
    status=$?
[ "$status" -eq 2 ] || fail "--record over a recording ended with status $status, not 2"
grep -q "^vesperine: $scratch/group-1.vpr: already exists" "$scratch/taken.err" ||
    fail "--record over a recording: $(cat "$scratch/taken.err")"
echo "check-installed: --record over a recording from a private folder: status 2, the file kept"

# 9. A launcher killed leaves its game running; the private folder it leaves behind goes at the next
# start of a launcher once the game has ended (and its lock has been free for a minute)
start killed -u HOME -u XDG_STATE_HOME
killed_folder="$(private_folder killed)"
[ -n "$killed_folder" ] && [ -d "$killed_folder" ] || fail "killed: no private folder named on standard error"
check_title killed
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
sleep 0.5
xdotool search --onlyvisible --name '^Vesperine$' 2>/dev/null | grep -qx "$window" ||
    fail "killed: the game ended with its launcher"
xdotool windowfocus --sync "$window"
xdotool keydown q
sleep 0.3
xdotool keyup q
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Vesperine$' 2>/dev/null | grep -qx "$window" || break
    sleep 0.1
done
[ -d "$killed_folder" ] || fail "killed: the private folder went before its launcher's end"
touch -d '2 minutes ago' "$killed_folder/vesperine.lock"
env -u HOME -u XDG_STATE_HOME "$launcher" --version >/dev/null 2>&1 || fail "--version ended with a failure"
[ ! -e "$killed_folder" ] || fail "killed: $killed_folder is still there after the next launcher started"
echo "check-installed: a launcher killed: its game went on; its private folder went at the next start"

# 10. A recording named relative to a folder that cannot be found (removed meanwhile) is refused
# with one line and status 2, and one named in a folder whose name ends in a line feed is that
# folder's
mkdir "$scratch/gone"
status=0
(cd "$scratch/gone" && rmdir "$scratch/gone" && "$launcher" --record z.vpr) 2>"$scratch/gone.err" >/dev/null ||
    status=$?
[ "$status" -eq 2 ] || fail "--record z.vpr in a removed folder ended with status $status, not 2"
[ "$(grep -c '^vesperine: ' "$scratch/gone.err")" -eq 1 ] || fail "--record in a removed folder: $(cat "$scratch/gone.err")"
[ ! -e /z.vpr ] || fail "--record z.vpr in a removed folder wrote /z.vpr"
echo "check-installed: --record z.vpr in a removed folder: $(cat "$scratch/gone.err")"
line_feed_folder="$scratch/feed"$'\n'
mkdir "$line_feed_folder" "$scratch/feed"
printf 'junk\n' >"$line_feed_folder/z.vpr"
status=0
(cd "$line_feed_folder" && "$launcher" --replay z.vpr) 2>"$scratch/feed.err" >/dev/null || status=$?
[ "$status" -eq 2 ] && grep -q '/z.vpr: is not an input recording$' "$scratch/feed.err" ||
    fail "--replay z.vpr in a folder named with a line feed did not read that folder's file: $(cat "$scratch/feed.err")"
echo "check-installed: --replay z.vpr in a folder whose name ends in a line feed reads that folder's file"

# 11. A link in the lock's place in the state folder is not followed: the launcher makes nothing
# where it points, and runs in a private folder, saying why on one line
rm -f "$state/vesperine.lock"
ln -s "$scratch/made-by-link" "$state/vesperine.lock"
env "$launcher" --version >/dev/null 2>"$scratch/link.err" || fail "--version with a link as the lock failed"
[ ! -e "$scratch/made-by-link" ] || fail "the launcher made the file the lock's link points to"
grep -q "vesperine.lock is a link" "$scratch/link.err" || fail "a link as the lock: $(cat "$scratch/link.err")"
rm -f "$state/vesperine.lock"
echo "check-installed: a link as the lock: $(head -n 1 "$scratch/link.err")"
