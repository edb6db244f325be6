# Puzzle levels, the daily challenge and the level editor.
add_e2e_script(puzzles_start scripts/puzzles_start.txt)
add_e2e_script(puzzles_level_solution scripts/puzzles_level_solution.txt)
add_e2e_script(puzzles_editor scripts/puzzles_editor.txt ARGS --editor)
