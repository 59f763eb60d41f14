#!/usr/bin/env bash
# What a windowed run costs: starts Xvfb on a free display, runs the game in a window for 15 s in
# three cases (title menu, level 1 left idle, level 1 played by the bot, which may end sooner),
# and prints per case the CPU seconds (user + sys), the peak resident memory, the frames drawn
# and skipped (from the line "render: N frames drawn, M skipped" the program logs at exit) and
# the longest time between two frames with the number of frames later than 25 ms (from its line
# "frames: N timed, longest X ms, K later than 25 ms").
#
# CPU time is the shell's account of its finished children (`times`); peak memory is VmHWM,
# read from /proc while the program runs (GNU time is not needed).
#
# Usage: bench/frame_cost.sh [path/to/zoopop]
# The program defaults to build/release/apps/zoopop/zoopop (the README's Release build).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$here/build/release/apps/zoopop/zoopop}
seconds=15
# How often the peak memory is read while a case runs.
poll=0.1

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "frame_cost: Xvfb is not installed (Debian package xvfb); skipped"
    exit 0
fi
if [ ! -x "$program" ]; then
    echo "frame_cost: no program at $program (build it first)" >&2
    exit 2
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/frame_cost.XXXXXX")
xvfb=
cleanup() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

# A display nobody holds: no lock file and no socket.
display=99
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    if ! kill -0 "$xvfb" 2>/dev/null; then
        echo "frame_cost: Xvfb did not start on :$display:" >&2
        cat "$scratch/xvfb.log" >&2
        exit 1
    fi
    sleep 0.1
done

# The children's user + sys seconds so far, from the second line of `times`. `times` runs in
# this shell (a command substitution would count a subshell's children, none), through a file.
children_cpu() {
    times >"$scratch/times"
    sed -n 2p "$scratch/times" | awk '{
        total = 0
        for (i = 1; i <= 2; ++i) {
            split($i, part, "m"); sub("s", "", part[2]); total += part[1] * 60 + part[2]
        }
        printf "%.3f", total
    }' >"$scratch/cpu"
}

run_case() {
    local name=$1
    shift
    local data="$scratch/data-$name"
    mkdir -p "$data"
    children_cpu
    local before
    before=$(cat "$scratch/cpu")
    DISPLAY=":$display" SDL_AUDIODRIVER=dummy \
        "$program" "$@" --seconds "$seconds" --data-dir "$data" \
        >"$scratch/$name.out" 2>"$scratch/$name.err" &
    local pid=$! peak=0 kb
    while kill -0 "$pid" 2>/dev/null; do
        kb=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status" 2>/dev/null || true)
        [ -n "$kb" ] && [ "$kb" -gt "$peak" ] && peak=$kb
        sleep "$poll"
    done
    local status=0
    wait "$pid" || status=$?
    children_cpu
    local after
    after=$(cat "$scratch/cpu")
    local frames
    frames=$(sed -n 's/.*render: \([0-9]*\) frames drawn, \([0-9]*\) skipped.*/\1 drawn, \2 skipped/p' \
        "$scratch/$name.err" | tail -n 1)
    [ -n "$frames" ] || frames="n/a (no render line)"
    local gaps
    gaps=$(sed -n 's/.*frames: [0-9]* timed, \(longest .*\)/\1/p' "$scratch/$name.err" | tail -n 1)
    [ -n "$gaps" ] || gaps="n/a (no frames line)"
    awk -v n="$name" -v a="$before" -v b="$after" -v kb="$peak" -v f="$frames" -v g="$gaps" \
        -v s="$status" \
        'BEGIN { printf "%-12s cpu %6.2f s  peak rss %7.1f MB  frames %s; %s%s\n", n, b - a,
                 kb / 1024, f, g, (s == 0 ? "" : "  (exit " s ")") }'
}

echo "frame_cost: $program on Xvfb :$display, $seconds s per case"
run_case menu
run_case idle --level 1
run_case autoplay --level 1 --autoplay
