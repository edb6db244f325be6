# Free analysis, opened by taps from the game screen, the replay and the level editor. The
# analysis thinks on its own thread in real time; the scripts wait for its results
# (analysis-wait), never for a number of frames.
add_e2e_script(analysis_game_screen scripts/analysis/analysis_game_screen.txt ARGS --lang en)
add_e2e_script(analysis_replay scripts/analysis/analysis_replay.txt ARGS --lang en --now "2026-12-26 08:00 +08:00")
add_e2e_script(analysis_editor scripts/analysis/analysis_editor.txt ARGS --editor --lang en)
