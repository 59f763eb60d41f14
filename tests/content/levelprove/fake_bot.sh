#!/bin/sh
# Stands in for `zoopop --headless --autoplay` in the level prover's tests: prints the bot's one
# result line for the level, by a simple rule, so the prover's figures can be foreseen.
#   A level wins in 5 + (seed mod 3) shots, or in the N of a "FAKE needs N" line, when the move
#   limit allows it; the score is 1000 plus 200 a move left, and the stars follow STARS.
#   A SIZE line that is not two numbers makes the level broken (exit 3).
#   "FAKE crash", "FAKE hang", "FAKE garbage", "FAKE quiet", "FAKE fail" misbehave so.
# It also refuses a data folder that is not fresh and empty.
level= seed= content= data=
while [ $# -gt 0 ]; do
  case "$1" in
    --level) level=$2; shift ;;
    --seed) seed=$2; shift ;;
    --content) content=$2; shift ;;
    --data-dir) data=$2; shift ;;
    --seconds) shift ;;
    --headless|--autoplay) ;;
    *) echo "fake_bot: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
if [ -z "$level" ] || [ -z "$seed" ] || [ -z "$content" ] || [ -z "$data" ]; then
  echo "fake_bot: --level, --seed, --content and --data-dir are needed" >&2; exit 2
fi
if [ ! -d "$data" ] || [ -n "$(ls -A "$data")" ]; then
  echo "fake_bot: the data folder $data is not fresh" >&2; exit 4
fi
: > "$data/settings.db"
file="$content/level/$level.txt"
[ -f "$file" ] || { echo "level $level: broken"; exit 3; }
case "$(grep '^FAKE' "$file")" in
  *crash*) kill -SEGV $$ ;;
  *hang*) sleep 60; exit 0 ;;
  *garbage*) echo "hello there"; exit 0 ;;
  *quiet*) exit 0 ;;
  *fail*) echo "fake_bot: failing as asked" >&2; exit 1 ;;
esac
if ! grep -Eq '^SIZE *[0-9]+/[0-9]+ *$' "$file"; then
  echo "level $level: broken"; exit 3
fi
limit=$(sed -n 's/^LIMIT *[0-9]*\/\([0-9]*\).*/\1/p' "$file" | tail -n 1)
stars=$(sed -n 's/^STARS *//p' "$file" | tail -n 1 | tr -d '\r')
needs=$(sed -n 's/^FAKE needs *\([0-9]*\).*/\1/p' "$file")
[ -n "$needs" ] || needs=$((5 + seed % 3))
if [ "$needs" -gt "$limit" ]; then
  echo "level $level: lost, shots $limit, score $((100 * limit)), stars 0"; exit 0
fi
score=$((1000 + 200 * (limit - needs)))
got=0
for threshold in $(echo "$stars" | tr '/' ' '); do
  [ "$score" -ge "$threshold" ] && got=$((got + 1))
done
echo "level $level: won, shots $needs, score $score, stars $got"
