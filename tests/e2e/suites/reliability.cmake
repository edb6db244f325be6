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
