#!/usr/bin/env bash
# Usage: sigkill_prefs.sh PROGRAM DATA_DIR SCRIPTS_DIR [WRITE_SCRIPT READ_SCRIPT]
# Starts the game on a script that writes a preference, kills it with SIGKILL as soon as the
# script reports the write (its dump of "Main"), then checks that a fresh start reads the value.
# The scripts default to sigkill_write.txt and sigkill_read.txt in SCRIPTS_DIR.
set -u
program=$1 data=$2 scripts=$3 write=${4:-sigkill_write.txt} read=${5:-sigkill_read.txt}
rm -rf "$data"
mkdir -p "$data"
out="$data/run1.out"
"$program" --headless --data-dir "$data/profile" --script "$scripts/$write" >"$out" 2>"$data/run1.err" &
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
"$program" --headless --data-dir "$data/profile" --script "$scripts/$read"
