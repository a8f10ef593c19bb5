#!/usr/bin/env bash
# Measures vistrel's CPU use while it streams to the display simulator and
# prints the average as a percentage of one core.
#
#   tools/measure-cpu.sh [seconds] [build folder]     (defaults: 60, build)
#
# SIM_ARGS passes options to the simulator, e.g. SIM_ARGS="--info-interval 5000".
# THEME=Round previews that installed sample theme (an animated one) instead
# of the first; NO_DISPLAY=1 starts no simulator, so nothing is attached.
# OPENS=1 also counts vistrel's file opens over the same time (under strace,
# which slows it: the CPU figure of such a run is not comparable).
# PLATFORM=xcb draws on the X server in DISPLAY instead of off screen, e.g.
#   xvfb-run -a -s "-screen 0 1920x1080x24" env PLATFORM=xcb tools/measure-cpu.sh
# (the X server's own CPU is not counted).
# Pin it to one core from outside, e.g. taskset -c 7 tools/measure-cpu.sh.
# Build first (scripts/run.sh or cmake --build build). The simulator's summary
# follows the figure; "pass": true means every message it received was valid.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
# Absolute, because vistrel runs in the work folder.
bin=$(cd "${2:-build}/bin" && pwd)
work=$(mktemp -d)
sim_pid=""
vistrel_pid=""
cleanup() {
    [ -n "$vistrel_pid" ] && kill "$vistrel_pid" 2>/dev/null || true
    [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

if [ -n "${THEME:-}" ]; then
    printf '[targetUi]\nuiPath=%s\n' "$bin/theme_$THEME/$THEME.ui" >"$work/config.ini"
fi
ports=""
if [ "${NO_DISPLAY:-0}" != 1 ]; then
    "$bin/vistrel-displaysim" ${SIM_ARGS:-} --link "$work/display" --log "$work/sim.jsonl" >"$work/summary.json" 2>"$work/sim.err" &
    sim_pid=$!
    sleep 1
    ports="$work/display"
fi
(cd "$work" && exec env QT_QPA_PLATFORM="${PLATFORM:-offscreen}" XDG_RUNTIME_DIR="$work" \
    VISTREL_EXTRA_PORTS="$ports" "$bin/vistrel" >"$work/vistrel.out" 2>&1) &
vistrel_pid=$!

# Let it start and connect before measuring.
sleep 5
# CPU time of all its threads, in nanoseconds (schedstat is finer than the
# clock ticks of /proc/<pid>/stat). Threads that end meanwhile are not counted.
cpu_ns() { cat /proc/"$vistrel_pid"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { print sum }'; }
strace_pid=""
if [ "${OPENS:-0}" = 1 ]; then
    strace -f -c -e trace=openat,open -o "$work/opens.txt" -p "$vistrel_pid" 2>/dev/null &
    strace_pid=$!
fi
start=$(cpu_ns)
sleep "$seconds"
end=$(cpu_ns)
awk -v d=$((end - start)) -v s="$seconds" \
    'BEGIN { printf "vistrel CPU: %.3f %% of one core over %d s\n", 100 * d / 1e9 / s, s }'
# Resident memory at the end, in MB.
awk '/^VmRSS/ { printf "vistrel resident memory: %.1f MB\n", $2 / 1024 }' /proc/"$vistrel_pid"/status
if [ -n "$strace_pid" ]; then
    kill -INT "$strace_pid"
    wait "$strace_pid" 2>/dev/null || true
    awk -v s="$seconds" '$NF == "openat" || $NF == "open" { n += $4 } END { printf "vistrel file opens: %d over %d s\n", n, s }' "$work/opens.txt"
fi

kill "$vistrel_pid"
wait "$vistrel_pid" 2>/dev/null || true
vistrel_pid=""
if [ -n "$sim_pid" ]; then
    kill "$sim_pid"
    wait "$sim_pid" 2>/dev/null || true
    sim_pid=""
    cat "$work/summary.json"
fi
