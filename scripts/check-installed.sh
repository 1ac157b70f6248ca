#!/usr/bin/env bash
# Starts an installed Vesperine as a player does, from the home folder, and checks what the player
# gets: the title picture in the window, the log in the state folder with a line per step, and
# status 0 after Q. Runs under the X server named by DISPLAY, or a virtual one when there is none.
#
#   scripts/check-installed.sh [LAUNCHER]    (default: vesperine, found on PATH)
set -euo pipefail

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
launcher="${1:-vesperine}"
state="${XDG_STATE_HOME:-$HOME/.local/state}/vesperine"
errors="$(mktemp)"
trap 'rm -f "$errors"' EXIT
fail() {
    echo "check-installed: $*" >&2
    head -n 20 "$errors" | sed "s/^/  stderr: /" >&2
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    exit 1
}

cd "$HOME"
"$launcher" 2>"$errors" >/dev/null &
pid=$!

# The window, then its title picture: yellow text on black, drawn within a few seconds
window="$(timeout 20 xdotool search --sync --onlyvisible --name '^Vesperine$' | head -n 1)" || true
[ -n "$window" ] || fail "no window titled Vesperine"

# The desktop knows the window: its class is the one the installed desktop entry names, and it
# carries the game's icon
applications="$(dirname "$(readlink -f "$(command -v "$launcher")")")/../share/applications"
wm_class="$(sed -n 's/^StartupWMClass=//p' "$applications"/*.desktop)"
[ -n "$wm_class" ] || fail "the desktop entry in $applications names no StartupWMClass"
# The icon is set just after the window opens: give it a moment
for _ in $(seq 50); do
    properties="$(xprop -id "$window" WM_CLASS _NET_WM_ICON 2>/dev/null || true)"
    grep -q '^_NET_WM_ICON(CARDINAL) = ' <<<"$properties" && break
    sleep 0.1
done
grep -q "^WM_CLASS(STRING) = \"[^\"]*\", \"$wm_class\"\$" <<<"$properties" ||
    fail "the window's class is not $wm_class: $(grep '^WM_CLASS' <<<"$properties")"
grep -q '^_NET_WM_ICON(CARDINAL) = .*Icon (64 x 64)' <<<"$properties" || fail "the window carries no 64 x 64 icon"
echo "check-installed: the window's class is $wm_class, as the desktop entry says, and it carries the icon"

size="" lit=0 yellow=0
deadline=$((SECONDS + 30))
while [ "$SECONDS" -lt "$deadline" ]; do
    pixels="$(xwd -silent -id "$window" 2>/dev/null | "$here/window-pixels.pl" ffff00 2>/dev/null || true)"
    read -r size _ lit _ yellow <<<"${pixels:-none lit 0 ffff00 0}" || true
    [ "$yellow" -gt 10000 ] && break
    sleep 0.2
done
echo "check-installed: window $size, $lit pixels lit, $yellow of them the title's yellow"
[ "$size" = 1024x768 ] || fail "the window is $size, not 1024x768"
[ "$yellow" -gt 10000 ] || fail "no title picture in the window"

# After ten steps on the title (the log is flushed every step), Q, held for a few steps through the
# X server's test extension, ends the game
deadline=$((SECONDS + 30))
while [ "$SECONDS" -lt "$deadline" ]; do
    [ "$(grep -c '^In loop$' "$state/vesperine.log" 2>/dev/null || true)" -ge 10 ] && break
    sleep 0.1
done
xdotool windowfocus --sync "$window"
xdotool keydown q
sleep 0.3
xdotool keyup q
status=0
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "still running 5 s after Q"
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "exit status $status after Q"

# The log of that run, in the state folder beside the links to the data
[ -L "$state/sprites" ] && [ -L "$state/sounds" ] && [ -L "$state/vp-font.ttf" ] ||
    fail "$state does not link sprites, sounds and vp-font.ttf"
steps="$(grep -c '^In loop$' "$state/vesperine.log" || true)"
[ "$(head -n 1 "$state/vesperine.log")" = "in run" ] || fail "$state/vesperine.log does not start with 'in run'"
[ "$steps" -gt 10 ] || fail "only $steps 'In loop' lines in $state/vesperine.log"
[ ! -s "$errors" ] || ! grep -q '^vesperine: ' "$errors" || fail "the game or its launcher reported missing data"
echo "check-installed: exit status 0 after Q; $state/vesperine.log has $steps 'In loop' lines"
