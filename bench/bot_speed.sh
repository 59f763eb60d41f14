#!/bin/sh
# How fast the bot plays: runs `zoopop --headless --autoplay --level 1 --seed 1`, timed by the
# wall clock, and prints game seconds per wall second.
#
# Game time comes from the line the program writes on stderr at the end of a bot's level
# ("zoopop: the bot played 28.12 s of game time in 1687 frames; ..."); stdout carries only the
# result line, which is printed too. Wall time is the clock read before and after the run.
#
# Usage: bench/bot_speed.sh [path/to/zoopop] [more zoopop options, e.g. --level 5 --seed 3]
# The program defaults to build/release/apps/zoopop/zoopop (the README's Release build).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$here/build/release/apps/zoopop/zoopop}
[ $# -gt 0 ] && shift
if [ ! -x "$program" ]; then
    echo "bot_speed: no program at $program (build it first)" >&2
    exit 2
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/bot_speed.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
start=$(date +%s.%N)
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$program" --headless --autoplay --level 1 --seed 1 "$@" >"$scratch/out" 2>"$scratch/err"
end=$(date +%s.%N)
cat "$scratch/out"
game=$(sed -n 's/^zoopop: the bot played \([0-9.]*\) s of game time.*/\1/p' "$scratch/err")
wall=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
if [ -z "$game" ]; then
    echo "bot_speed: the run printed no game time" >&2
    exit 1
fi
awk -v g="$game" -v w="$wall" 'BEGIN {
    if (w < 0.001) w = 0.001
    printf "game %.2f s, wall %.2f s: %.0f game seconds per wall second\n", g, w, g / w
}'
