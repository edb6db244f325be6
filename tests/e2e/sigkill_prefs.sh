#!/usr/bin/env bash
# Usage: sigkill_prefs.sh PROGRAM DATA_DIR SCRIPTS_DIR
# Starts the game on a script that writes a preference, kills it with SIGKILL as soon as the
# script reports the write, then checks that a fresh start reads the value.
set -u
program=$1 data=$2 scripts=$3
rm -rf "$data"
mkdir -p "$data"
out="$data/run1.out"
"$program" --headless --data-dir "$data/profile" --script "$scripts/sigkill_write.txt" >"$out" 2>"$data/run1.err" &
pid=$!
for _ in $(seq 1 500); do
  grep -q '"name": "Main"' "$out" 2>/dev/null && break
  sleep 0.02
done
kill -KILL "$pid"
wait "$pid"
status=$?
if [ "$status" -ne 137 ]; then
  echo "first run was not killed by SIGKILL (status $status)"; cat "$data/run1.err"; exit 1
fi
"$program" --headless --data-dir "$data/profile" --script "$scripts/sigkill_read.txt"
