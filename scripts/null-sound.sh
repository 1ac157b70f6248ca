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
for _ in $(seq 500); do
    [ -S "$runtime/native" ] && break
    if ! kill -0 "$server" 2>/dev/null; then
        cat "$runtime/server.log" >&2
        echo "null-sound: the sound server did not start" >&2
        exit 1
    fi
    sleep 0.02
done

PULSE_SERVER="unix:$runtime/native" "$@"
