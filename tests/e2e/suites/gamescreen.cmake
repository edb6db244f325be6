# The game screen, the game-over panel and the assists, pressed through their real buttons.
set(gamescreen_scripts ${CMAKE_CURRENT_SOURCE_DIR}/scripts/gamescreen)
# A lost and then a won game against the computer on one profile: the second panel counts both.
set(gamescreen_profile ${CMAKE_CURRENT_BINARY_DIR}/data/gamescreen_vs_computer)
add_e2e_script(gamescreen_vs_computer_lost ${gamescreen_scripts}/vs_computer_lost.txt DATA_DIR ${gamescreen_profile})
add_e2e_script(gamescreen_vs_computer_won ${gamescreen_scripts}/vs_computer_won.txt DATA_DIR ${gamescreen_profile}
  KEEP_DATA)
set_tests_properties(e2e.gamescreen_vs_computer_lost PROPERTIES FIXTURES_SETUP gamescreen_vs_computer)
set_tests_properties(e2e.gamescreen_vs_computer_won PROPERTIES FIXTURES_REQUIRED gamescreen_vs_computer)
foreach(script two_players restart_close)
  add_e2e_script(gamescreen_${script} ${gamescreen_scripts}/${script}.txt)
endforeach()
add_e2e_script(gamescreen_assists_videos ${gamescreen_scripts}/assists_videos.txt)
# Puzzle levels from the test positions of scripts/gamescreen/assets (searched before the game's).
foreach(script level_next level_skip)
  add_e2e_script(gamescreen_${script} ${gamescreen_scripts}/${script}.txt ARGS --assets ${gamescreen_scripts}/assets)
endforeach()
