# Hostile input to the real program: damaged assets, bad options, scripts cut short.
include(${PROJECT_SOURCE_DIR}/cmake/DeepJson.cmake)
set(reliability_scripts ${PROJECT_SOURCE_DIR}/tests/e2e/scripts)
set(reliability_data ${CMAKE_CURRENT_BINARY_DIR}/data/reliability)

# An asset folder whose table and template are nested far past the file nesting limit (each
# followed by another key): refused with the file and place, never a stack overflow.
set(deep_assets ${CMAKE_CURRENT_BINARY_DIR}/deep_assets)
deep_json_file(${deep_assets}/Config/AILevelData.json "{\"table\": \"AILevelDataConfig\", \"records\": " ", \"b\": 1}")
deep_json_file(${deep_assets}/Prefabs/UI/HintUI.json "{\"name\": \"HintUI\", \"children\": " ", \"b\": 1}")
add_e2e_script(deep_json_table ${reliability_scripts}/deep_json_assets.txt ARGS --assets ${deep_assets}
  FAIL_MESSAGE "Config/AILevelData:1:[0-9]+: nested deeper than 256 levels" EXIT_CODE 0)
add_e2e_script(deep_json_template ${reliability_scripts}/deep_json_assets.txt ARGS --assets ${deep_assets}
  FAIL_MESSAGE "Prefabs/UI/HintUI:1:[0-9]+: nested deeper than 256 levels" EXIT_CODE 0)

# A script's first line runs after the game has booted (it needs the screens' canvases).
add_e2e_script(first_line_show_ui ${reliability_scripts}/first_line_show_ui.txt)

# A frame or time limit that stops a script before its end fails the run, naming the line.
add_e2e_script(cut_short_by_frames ${reliability_scripts}/cut_short.txt ARGS --frames 30
  FAIL_MESSAGE "cut_short.txt: cut short at line 4 \\(wait 10\\)")
add_e2e_script(cut_short_by_seconds ${reliability_scripts}/cut_short.txt ARGS --seconds 1
  FAIL_MESSAGE "cut_short.txt: cut short at line 4 \\(wait 10\\)")

# Command-line values that would run for ever or be misread are refused with the option named.
# Each entry: test name, option, value.
set(bad_options
  frames_negative:--frames:-5 frames_zero:--frames:0 frames_huge:--frames:99999999999999999999
  frames_past_the_cap:--frames:2000000000 seconds_nan:--seconds:nan seconds_inf:--seconds:inf
  seconds_negative:--seconds:-1 seconds_zero:--seconds:0)
foreach(entry ${bad_options})
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 option)
  list(GET parts 2 value)
  add_program_test(app.refuses_${name} ARGS --headless --data-dir ${reliability_data}/${name} ${option} ${value}
    EXIT_CODE 105 STDERR "${option}")
endforeach()

# A script that is not a regular file, or is too large, is refused before anything runs.
set(big_script ${CMAKE_CURRENT_BINARY_DIR}/big_script.txt)
if(NOT EXISTS ${big_script})
  string(REPEAT "wait 0\n" 149797 big)  # one line past 1 MiB
  file(WRITE ${big_script} "${big}")
endif()
add_program_test(app.refuses_script_device ARGS --headless --data-dir ${reliability_data}/device --script /dev/zero
  EXIT_CODE 2 STDERR "--script: /dev/zero: not a regular file")
add_program_test(app.refuses_script_too_large ARGS --headless --data-dir ${reliability_data}/big --script ${big_script}
  EXIT_CODE 2 STDERR "--script: .*big_script.txt: larger than 1048576 bytes")

# Pasted stones that cannot stand as given (a forbidden point, stones after a five) are refused.
add_e2e_script(paste_refused ${reliability_scripts}/paste_refused.txt ARGS --lang en)

# A puzzle's scripted reply on a point the computer may not play falls back to the engine's move.
set(puzzle_reply ${reliability_scripts}/puzzle_reply)
add_e2e_script(puzzle_forbidden_reply ${puzzle_reply}/forbidden_reply.txt
  ARGS --lang en --assets ${puzzle_reply}/assets --host ${puzzle_reply}/host.json)
