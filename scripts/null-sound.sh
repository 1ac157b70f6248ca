#!/usr/bin/env bash
# Runs a command beside a private sound server whose only output is a null sink: programs that
# play through the system's sound server (SFML 3 does) get a device that takes their sound in real
# time and discards it, whether or not the machine has a sound card, and nothing reaches the
# speakers. Without PulseAudio installed, the command runs as it is.
set -euo pipefail

if ! command -v pulseaudio >/dev/null 2>&1; then
    exec "$@"
fi

runtime="$(mktemp -d)"
PULSE_RUNTIME_PATH="$runtime" PULSE_STATE_PATH="$runtime" pulseaudio --daemonize=no -n --exit-idle-time=-1 \
    --use-pid-file=no --disable-shm=yes --log-target=stderr -L "module-null-sink sink_name=vp_null" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$runtime/native" >"$runtime/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$runtime"' EXIT

# The server listens once its socket is there
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/desktop.sh"
wait_for "null-sound: the sound server" "$server" "$runtime/server.log" test -S "$runtime/native"

PULSE_SERVER="unix:$runtime/native" "$@"
