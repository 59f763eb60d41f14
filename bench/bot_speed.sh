#!/bin/sh
# How fast the bot plays: runs `zoopop --headless --autoplay --level 1 --seed 1` under
# /usr/bin/time and prints game seconds per wall second.
#
# Game time comes from the line the program writes on stderr at the end of a bot's level
# ("zoopop: the bot played 28.12 s of game time in 1687 frames; ..."); stdout carries only the
# result line, which is printed too. Wall time is /usr/bin/time's elapsed seconds.
#
# Usage: bench/bot_speed.sh [path/to/zoopop] [more zoopop options, e.g. --level 5 --seed 3]
# The program defaults to build/dev/apps/zoopop/zoopop beside this script's tree.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$here/build/dev/apps/zoopop/zoopop}
[ $# -gt 0 ] && shift
if [ ! -x "$program" ]; then
    echo "bot_speed: no program at $program (build it first)" >&2
    exit 2
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/bot_speed.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy /usr/bin/time -f "%e" -o "$scratch/wall" \
    "$program" --headless --autoplay --level 1 --seed 1 "$@" >"$scratch/out" 2>"$scratch/err"
cat "$scratch/out"
game=$(sed -n 's/^zoopop: the bot played \([0-9.]*\) s of game time.*/\1/p' "$scratch/err")
wall=$(cat "$scratch/wall")
if [ -z "$game" ]; then
    echo "bot_speed: the run printed no game time" >&2
    exit 1
fi
awk -v g="$game" -v w="$wall" 'BEGIN {
    # /usr/bin/time counts in hundredths: a quicker run reads as 0.
    if (w < 0.01) w = 0.01
    printf "game %.2f s, wall %.2f s: %.0f game seconds per wall second\n", g, w, g / w
}'
