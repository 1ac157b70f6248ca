# Sourced by the scripts that open windows or start servers of their own.
#
#   ensure_display "$0" "$@"    runs the calling script again on a virtual X server (with OpenGL
#                               and a 24-bit screen, as the game needs) when there is no display
#   wait_for WHAT PID LOG TEST...
#                               waits until TEST succeeds, 10 s at most, while the server PID lives:
#                               a server that dies, or a TEST still failing at the deadline, shows
#                               the server's LOG and says which WHAT did not start

# The virtual screen's size and depth; VP_SCREEN=2560x1600x24 gives a larger one (for --scale 2)
VP_SCREEN="${VP_SCREEN:-1280x1024x24}"

ensure_display() {
    if [ -z "${DISPLAY:-}" ]; then
        exec xvfb-run -a -s "-screen 0 $VP_SCREEN -noreset" "$@"
    fi
}

wait_for() {
    local what="$1" pid="$2" log="$3"
    shift 3
    local _
    for _ in $(seq 500); do
        "$@" && return 0
        if ! kill -0 "$pid" 2>/dev/null; then
            cat "$log" >&2
            echo "$what did not start" >&2
            return 1
        fi
        sleep 0.02
    done
    cat "$log" >&2
    echo "$what did not start within 10 s" >&2
    return 1
}
