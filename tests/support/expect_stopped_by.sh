#!/bin/sh
# expect_stopped_by.sh SIGNAL PROGRAM [ARGS...]
# Starts PROGRAM, sends it SIGNAL (TERM, INT) once it runs, and checks that it ends within a
# few seconds with that signal's status. With NO_FILE set, that file must not exist afterwards.
set -u
no_file=${NO_FILE:-}
[ -n "$no_file" ] && rm -f "$no_file"
signal=$1
shift
case "$signal" in
    TERM) number=15 ;;
    INT) number=2 ;;
    *) echo "unknown signal $signal"; exit 2 ;;
esac
"$@" >/dev/null 2>&1 &
pid=$!
sleep 1
if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "the program ended by itself (status $?) before the signal"
    exit 1
fi
kill -s "$signal" "$pid"
waited=0
while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 100 ]; do
    sleep 0.1
    waited=$((waited + 1))
done
if kill -0 "$pid" 2>/dev/null; then
    kill -s KILL "$pid"
    echo "still running 10 s after SIG$signal"
    exit 1
fi
wait "$pid"
status=$?
expected=$((128 + number))
if [ "$status" -ne "$expected" ]; then
    echo "status $status after SIG$signal, expected $expected"
    exit 1
fi
if [ -n "$no_file" ] && [ -e "$no_file" ]; then
    echo "$no_file was written by the stopped run"
    exit 1
fi
echo "ended by SIG$signal (status $status) in $((waited / 10)).$((waited % 10)) s"
