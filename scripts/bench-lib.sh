# Benchmark helpers: a program's share of a core over a fixed window (from
# /proc/<pid>/stat), and the instructions its main thread spends per frame
# (callgrind, counting only the frames the program instruments). Source it
# after tests/e2e/lib.sh, which brings the private X server and the clean-up.
#
# A benchmark program prints "steady" when its measuring window opens and
# "frames F seconds S" when it closes (tests/bench/bench_frames.h).

BENCH_TCK=$(getconf CLK_TCK)

# CPU ticks (user + system, all threads) of a process so far.
bench_cpu_ticks() {  # bench_cpu_ticks PID
    # The command name may hold spaces: count the fields after its ')'.
    sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | awk '{ print $12 + $13 }'
}

bench_now() { date +%s.%N; }

# Waits for a fixed-string line in FILE while PID lives, up to SECS seconds.
bench_wait_line() {  # bench_wait_line FILE TEXT PID SECS
    local i
    for i in $(seq 1 $(($4 * 20))); do
        grep -qF -- "$2" "$1" 2>/dev/null && return 0
        kill -0 "$3" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# bench_cpu_share WINDOW_SECS COMMAND...: runs COMMAND (a benchmark program
# with a timed window longer than WINDOW_SECS), samples its CPU time and the
# X server's from "steady" on for WINDOW_SECS, and prints
# "PROGRAM_SHARE XSERVER_SHARE FPS" (shares in per cent of one core).
bench_cpu_share() {
    local window=$1
    shift
    local out="$E2E_WORK/cpu.$$.$RANDOM"
    "$@" >"$out" 2>"$out.err" &
    local pid=$!
    if ! bench_wait_line "$out" steady "$pid" 120; then
        echo "bench: $* did not reach its window" >&2
        sed 's/^/  | /' "$out" "$out.err" >&2
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        echo "- - -"
        return 1
    fi
    local t0 c0 x0 t1 c1 x1
    t0=$(bench_now)
    c0=$(bench_cpu_ticks "$pid")
    x0=$(bench_cpu_ticks "$E2E_XPID")
    sleep "$window"  # the window itself: what is measured is how busy it was
    t1=$(bench_now)
    c1=$(bench_cpu_ticks "$pid")
    x1=$(bench_cpu_ticks "$E2E_XPID")
    wait "$pid"
    local fps
    fps=$(awk '/^frames / { if ($4 > 0) printf "%.0f", $2 / $4 }' "$out")
    awk -v c="$((c1 - c0))" -v x="$((x1 - x0))" -v t0="$t0" -v t1="$t1" -v hz="$BENCH_TCK" \
        -v fps="${fps:--}" 'BEGIN { w = t1 - t0; printf "%.1f %.1f %s\n", 100 * c / hz / w, 100 * x / hz / w, fps }'
}

# bench_callgrind COMMAND...: runs COMMAND (a benchmark program with a window
# of --frames N) under callgrind with instrumentation off until the window
# opens, and prints the main thread's instructions per frame of the window.
bench_callgrind() {
    local base="$E2E_WORK/cg.$$.$RANDOM"
    valgrind --tool=callgrind --instr-atstart=no --separate-threads=yes \
        --callgrind-out-file="$base.%p" "$@" >"$base.txt" 2>"$base.err"
    local frames file
    frames=$(awk '/^frames / { print $2 }' "$base.txt")
    # Thread 1 is the main thread; its file ends in -01.
    file=$(ls "$base".*-01 2>/dev/null | head -n 1)
    if [ -z "$frames" ] || [ -z "$file" ]; then
        echo "bench: callgrind run of $* gave no count" >&2
        tail -n 5 "$base.err" >&2
        echo "-"
        return 1
    fi
    awk -v f="$frames" '/^(summary|totals):/ { ir = $2 } END { printf "%.0f\n", ir / f }' "$file"
}
