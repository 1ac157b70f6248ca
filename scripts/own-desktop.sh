#!/usr/bin/env bash
# Runs a command on a desktop of its own: a virtual X server that no other program uses (with
# OpenGL and a 24-bit screen, as the game needs) and a private null sound server
# (scripts/null-sound.sh). Window tests press keys, read the screen back and record the sound, so
# each group of them needs such a desktop to run beside another group.
#
#   scripts/own-desktop.sh COMMAND [ARGUMENT...]
#   VP_SCREEN=2560x1600x24 scripts/own-desktop.sh ...    the same on a screen of another size
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/desktop.sh"
scratch="$(mktemp -d)"
server=""
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

# The server picks a free display number itself and writes it once it accepts clients, so that
# servers started at the same moment never take the same one
Xvfb -displayfd 3 -screen 0 "$VP_SCREEN" -noreset -nolisten tcp 3>"$scratch/display" 2>"$scratch/server.log" &
server=$!
wait_for "own-desktop: the X server" "$server" "$scratch/server.log" test -s "$scratch/display"
display="$(head -n 1 "$scratch/display")"

status=0
DISPLAY=":$display" "$here/null-sound.sh" "$@" || status=$?
exit "$status"
