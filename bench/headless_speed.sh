#!/bin/sh
# How many times faster than real time the game runs headless: the title menu and level 1 left
# idle, each played for a short and a long stretch of game time (60 frames a second, one step a
# frame). The difference of the two wall times is the cost of the extra frames alone, so start-up
# and scene loading do not count; the whole long run's figure is printed beside it.
#
# Usage: bench/headless_speed.sh [path/to/zoopop] [long seconds]
# The program defaults to build/release/apps/zoopop/zoopop (the README's Release build); the long
# stretch to 1200 game seconds (72 000 frames).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$here/build/release/apps/zoopop/zoopop}
long=${2:-1200}
# Long enough to be past the start-up and the first scene loads.
short=20
if [ ! -x "$program" ]; then
    echo "headless_speed: no program at $program (build it first)" >&2
    exit 2
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/headless_speed.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Wall seconds of one headless run of `$1` game seconds; the rest are options for the game.
wall() {
    seconds=$1
    shift
    rm -rf "$scratch/data"
    mkdir "$scratch/data"
    start=$(date +%s.%N)
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        "$program" --headless --seconds "$seconds" --data-dir "$scratch/data" "$@" \
        >"$scratch/out" 2>"$scratch/err" || {
        echo "headless_speed: the run failed:" >&2
        cat "$scratch/err" >&2
        exit 1
    }
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }'
}

run_case() {
    name=$1
    shift
    a=$(wall "$short" "$@")
    b=$(wall "$long" "$@")
    awk -v n="$name" -v s="$short" -v l="$long" -v a="$a" -v b="$b" 'BEGIN {
        d = b - a
        if (d < 0.0001) d = 0.0001
        printf "%-8s %7.0f x real time (%.2f us a frame); whole run %.0f x (%.2f s wall)\n",
               n, (l - s) / d, d / ((l - s) * 60) * 1e6, l / b, b
    }'
}

echo "headless_speed: $program, $short and $long game seconds per case"
run_case menu
run_case level1 --level 1
