# Sourced by scripts/test.sh: how the test command runs its checks with deadlines, side by side,
# and what it tells a contributor when one fails.
#
#   checked NAME DEADLINE COMMAND...   runs a check in the foreground
#   beside NAME DEADLINE COMMAND...    starts one in the background, in a process group of its own
#   await_jobs [THEN]                  waits for the background checks, reporting each as it ends;
#                                      `THEN NAME` runs after each one that passed
#   alone NAME BUILD PREFIX...         how a failed check's tests are run alone: the ctest build
#                                      folder they belong to, and the words to put before a test's
#                                      command (its environment and desktop)
#
# A check that fails, or runs out of its deadline, ends the run at once: its whole output, a
# `run alone:` line for each failed test, and every other check ended. The check's deadline is in
# seconds, sized for a loaded two-core machine; each test also has a deadline of its own in ctest.

declare -A job_pid=() job_began=() job_deadline=() alone_build=() alone_prefix=()
# How a check's log is shown: the last lines of a passed one (3 unless set), or the first match
# of a pattern in it; the last lines of a failed one (all unless set), and a note after them
declare -A job_lines=() job_summary=() job_failed_lines=() job_note=()
beside_names=()
beside_seconds=()
scratch="$(mktemp -d)"

alone() {
    local name="$1"
    alone_build[$name]="$2"
    shift 2
    alone_prefix[$name]="$*"
}

# The command ctest runs for one test, with paths inside the clone made relative to it
ctest_command() {
    local build="$1" name="$2" pattern
    pattern="^$(sed 's/[][\.*^$+?(){}|/]/\\&/g' <<<"$name")\$"
    ctest --test-dir "$build" -N -V -R "$pattern" 2>/dev/null |
        sed -n "s/^[0-9]*: Test command: //p" | head -n 1 | sed "s|$root/||g"
}

# The output ctest printed for one test (with --output-on-failure), up to the next test's line
ctest_output() {
    local log="$1" name="$2"
    awk -v name="$name" '
        /Test +#[0-9]+: / { inside = index($0, ": " name " ") > 0; next }
        /^[0-9]+% tests passed/ { inside = 0 }
        inside' "$log"
}

# The GoogleTest names a group run in one process failed, or, when it hung, the one it was running
failed_gtests() {
    local output="$1" failed
    failed="$(sed -n 's/^\[  FAILED  \] \([^ ,]*\)\( (.*)\)\{0,1\}$/\1/p' <<<"$output" | sort -u | paste -sd: -)"
    if [ -z "$failed" ]; then
        failed="$(comm -23 <(sed -n 's/^\[ RUN      \] //p' <<<"$output" | sort -u) \
            <(sed -n 's/^\[       \(OK\|SKIPPED\) \] \([^ ]*\).*/\2/p' <<<"$output" | sort -u) | paste -sd: -)"
    fi
    echo "$failed"
}

# One `run alone:` line for each test that a ctest run reports failed in LOG
run_alone_lines() {
    local name="$1" log="$2" build="${alone_build[$1]:-}" prefix="${alone_prefix[$1]:-}"
    local test reason command filter
    if [ -z "$build" ]; then
        # A fuzzer names the input it kept
        sed -n "s|^Test unit written to $root/||; s|^Test unit written to ||p" "$log" | while read -r unit; do
            echo "run alone: $prefix $unit"
        done
        return 0
    fi
    while IFS=$'\t' read -r test reason; do
        [ "$reason" = Timeout ] && echo "deadline: $test ran out of its time in ctest"
        command="$(ctest_command "$build" "$test")"
        [ -n "$command" ] || continue
        # A group run in one process is narrowed to the tests of it that failed
        filter="$(failed_gtests "$(ctest_output "$log" "$test")")"
        if [ -n "$filter" ]; then
            command="$(sed "s/\"--gtest_filter=[^\"]*\"/--gtest_filter='$filter'/" <<<"$command")"
        fi
        echo "run alone: ${prefix:+$prefix }$command"
    # "352 - vp_game_tests.live (Failed)", newer ctest adding the test's labels after it
    done < <(sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\) (\([A-Za-z ]*\))\([[:space:]].*\)\{0,1\}$/\1\t\2/p' "$log")
}

# What a check that ended with STATUS tells: passed, or its output, its deadline and how to see it alone
report() {
    local name="$1" status="$2" seconds="$3" deadline="$4" lines="${5:-3}"
    if [ "$status" -eq 0 ]; then
        if [ -n "${job_summary[$name]:-}" ]; then
            echo "$name: $(grep -m1 -o "${job_summary[$name]}" "$scratch/$name.log")"
        else
            tail -n "$lines" "$scratch/$name.log"
        fi
        echo "== $name: passed in $seconds s"
        return 0
    fi
    if [ -n "${job_failed_lines[$name]:-}" ]; then
        tail -n "${job_failed_lines[$name]}" "$scratch/$name.log"
    else
        cat "$scratch/$name.log"
    fi
    [ -z "${job_note[$name]:-}" ] || echo "${job_note[$name]}"
    # timeout's status when the deadline ran out (124), or when the check did not end on the
    # signal and was killed (137)
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        echo "deadline: $name ran out after $seconds s (its deadline is $deadline s)"
    fi
    run_alone_lines "$name" "$scratch/$name.log"
    echo "== $name failed (status $status)"
    return 1
}

checked() {
    local name="$1" deadline="$2" began=$SECONDS status=0
    shift 2
    timeout -k 10 "$deadline" "$@" >"$scratch/$name.log" 2>&1 </dev/null || status=$?
    report "$name" "$status" $((SECONDS - began)) "$deadline" 5 || exit 1
}

beside() {
    local name="$1" deadline="$2"
    shift 2
    set -m
    timeout -k 10 "$deadline" "$@" >"$scratch/$name.log" 2>&1 </dev/null &
    set +m
    job_pid[$name]=$!
    job_began[$name]=$SECONDS
    job_deadline[$name]=$deadline
}

await_jobs() {
    local then="${1:-}" finished name status seconds
    while [ ${#job_pid[@]} -gt 0 ]; do
        status=0
        wait -n -p finished "${job_pid[@]}" || status=$?
        for name in "${!job_pid[@]}"; do
            [ "${job_pid[$name]}" = "$finished" ] && break
        done
        unset "job_pid[$name]"
        seconds=$((SECONDS - job_began[$name]))
        beside_names+=("$name")
        beside_seconds+=("$seconds")
        report "$name" "$status" "$seconds" "${job_deadline[$name]}" "${job_lines[$name]:-3}" || exit 1
        [ -z "$then" ] || "$then" "$name"
    done
}

# A run that stops early ends every check still running, each with its whole process group
end_jobs() {
    local pid
    for pid in "${job_pid[@]}"; do
        kill -TERM -- "-$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap end_jobs EXIT
