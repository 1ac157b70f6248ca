#!/usr/bin/env bash
# The real program's pace: steps a second counted from the "In loop" lines of its log, on the start
# screen and in the level (P pressed at once), from two runs 10 s apart in length, so that start-up
# and shut-down cancel out. Runs the game built in BUILD (default build) under a virtual X server.
#
#   scripts/pace.sh [start|level]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
scene="${1:-start}"
program="$root/${BUILD:-build}/vesperine"
[ -x "$program" ] || { echo "pace: build the game first ($program)" >&2; exit 2; }
source "$root/scripts/desktop.sh"
ensure_display "$0" "$@"

# Steps logged by a run of this many seconds
steps_in() {
    local seconds="$1" folder
    folder="$(mktemp -d)"
    ln -s "$root/sprites" "$root/sounds" "$root/vp-font.ttf" "$folder/"
    (cd "$folder" && ALSOFT_DRIVERS=null exec "$program" >/dev/null 2>&1) &
    local game=$!
    if [ "$scene" = level ]; then
        local window=""
        for _ in $(seq 50); do
            window="$(xdotool search --onlyvisible --name '^Vesperine$' 2>/dev/null | head -n 1 || true)"
            [ -n "$window" ] && break
            sleep 0.1
        done
        xdotool windowfocus --sync "$window" key p
    fi
    sleep "$seconds"
    kill -TERM "$game"
    wait "$game" || true
    grep -c '^In loop$' "$folder/vesperine.log"
    rm -rf "$folder"
}

short="$(steps_in 5)"
long="$(steps_in 15)"
echo "pace ($scene): $(( (long - short) / 10 )) steps a second ($short steps in 5 s, $long in 15 s)"
