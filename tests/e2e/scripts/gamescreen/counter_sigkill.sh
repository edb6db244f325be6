#!/usr/bin/env bash
# Usage: counter_sigkill.sh PROGRAM DATA_DIR SCRIPTS_DIR
# Spends a take-back through the game screen, kills the game with SIGKILL right after, and
# checks that a fresh start still finds the counter spent.
set -u
program=$1 data=$2 scripts=$3
rm -rf "$data"
mkdir -p "$data"
out="$data/run1.out"
"$program" --headless --data-dir "$data/profile" --script "$scripts/counter_spent.txt" >"$out" 2>"$data/run1.err" &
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
"$program" --headless --data-dir "$data/profile" --script "$scripts/counter_after_kill.txt"
