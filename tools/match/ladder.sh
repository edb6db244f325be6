#!/usr/bin/env bash
# Plays the level ladder: level k against level k-1 for k = 2..8, and level 8
# against itself, under one rule, and prints each pair's summary line.
# Usage: tools/match/ladder.sh BUILD_BIN_DIR OPENINGS_FILE RULE [GAMES] [JOBS]
#   e.g. tools/match/ladder.sh build/bin ../shared/data/openings/freestyle.txt freestyle 80 8
# Brains keep their own level times (--no-time-info); a move later than 2 s loses.
set -euo pipefail
bin=$1
openings=$2
rule=$3
games=${4:-80}
jobs=${5:-8}
pairs="2:1 3:2 4:3 5:4 6:5 7:6 8:7 8:8"
for pair in $pairs; do
  hi=${pair%%:*}
  lo=${pair##*:}
  echo "== level $hi vs level $lo, $rule, $games games"
  "$bin/gomoku-match" --engine1 "$bin/pbrain-gomoku --level $hi" --engine2 "$bin/pbrain-gomoku --level $lo" \
    --openings "$openings" --rule "$rule" --games "$games" --time 1000 --margin 1000 --no-time-info -j "$jobs" |
    grep -E "^(black won|engine1 score)|timeout|foul|illegal|bad reply|quit|could not" || true
done
