#!/usr/bin/env bash
# Prints an automation script that plays N two-player games through the game-over panel (Black
# makes five on the row of h8 each time), for measuring memory over a long run:
#   tools/memory/games.sh 1000 > games.txt
#   build/bin/fiveinarow --headless --lang en --data-dir "$(mktemp -d)" --script games.txt --stats
# Compare with the same script stopped after 20 games (--frames 3879), so both runs hold the same
# script in memory.
set -euo pipefail
n=${1:?usage: games.sh N}
echo "wait 1"
echo "tap **/MenuUI/Grid/Double"
echo "wait 0.5"
for ((g = 0; g < n; g++)); do
    if ((g > 0)); then
        echo "tap **/GameUI/CenterSize/Bottom/MoreOne"
        echo "wait 0.2"
    fi
    for k in 0 1 2 3 4; do
        printf 'press **/map%d\nrelease\ntap **/ObjSure\n' $((112 + k))
        if ((k < 4)); then printf 'press **/map%d\nrelease\ntap **/ObjSure\n' $((127 + k)); fi
    done
    echo "expect-showing GameOverUI"
    echo "wait 2.1"
    echo "tap **/GameOverUI/Root/Btn/AIModel/Sure"
    echo "wait 0.2"
done
