# The game screen, the game-over panel and the assists, pressed through their real buttons.
set(gamescreen_scripts ${CMAKE_CURRENT_SOURCE_DIR}/scripts/gamescreen)
# A lost and then a won game against the computer on one profile: the second panel counts both.
set(gamescreen_profile ${CMAKE_CURRENT_BINARY_DIR}/data/gamescreen_vs_computer)
add_e2e_script(gamescreen_vs_computer_lost ${gamescreen_scripts}/vs_computer_lost.txt DATA_DIR ${gamescreen_profile})
add_e2e_script(gamescreen_vs_computer_won ${gamescreen_scripts}/vs_computer_won.txt DATA_DIR ${gamescreen_profile}
  KEEP_DATA)
set_tests_properties(e2e.gamescreen_vs_computer_lost PROPERTIES FIXTURES_SETUP gamescreen_vs_computer)
set_tests_properties(e2e.gamescreen_vs_computer_won PROPERTIES FIXTURES_REQUIRED gamescreen_vs_computer)
foreach(script two_players restart_close rewards_out_of_place next_difficulty_shared_engine_level)
  add_e2e_script(gamescreen_${script} ${gamescreen_scripts}/${script}.txt)
endforeach()
add_e2e_script(gamescreen_assists_videos ${gamescreen_scripts}/assists_videos.txt)
# Puzzle levels and a challenge from the test positions of scripts/gamescreen/assets (searched
# before the game's).
foreach(script level_next level_skip level_chapter_pass assist_gates)
  add_e2e_script(gamescreen_${script} ${gamescreen_scripts}/${script}.txt ARGS --assets ${gamescreen_scripts}/assets)
endforeach()
# The won panel in both languages, by pixels where they do not depend on the fonts: the return
# button, the cream panel, the simulated native advertisement in it, the dimmed board and table
# (above the simulated banner), and the five's stones (a diagonal through the board's centre),
# which the panel keeps clear of by standing under them.
if(TARGET board_shot_check)
  foreach(lang zh en)
    set(shot ${CMAKE_CURRENT_BINARY_DIR}/data/gamescreen_won_panel_${lang}.png)
    add_e2e_script(gamescreen_won_panel_${lang} ${gamescreen_scripts}/won_panel_screenshot.txt
      ARGS --lang ${lang} --screenshot ${shot})
    set_tests_properties(e2e.gamescreen_won_panel_${lang} PROPERTIES FIXTURES_SETUP gamescreen_shot_${lang})
    add_test(NAME gamescreen.won_panel_pixels_${lang} COMMAND board_shot_check ${shot}
      185 -672 green  -150 -675 green  0 -300 white  -150 -300 white  0 -411 black  0 -720 table  -300 -300 table
      192 182 black  127 103 black  64 38 black  0 -26 black  -65 -90 black)
    set_tests_properties(gamescreen.won_panel_pixels_${lang} PROPERTIES FIXTURES_REQUIRED gamescreen_shot_${lang})
  endforeach()
endif()
# A take-back spent through the button survives a SIGKILL right after it.
add_test(NAME e2e.gamescreen_counter_survives_sigkill
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/sigkill_prefs.sh $<TARGET_FILE:fiveinarow>
          ${CMAKE_CURRENT_BINARY_DIR}/data/gamescreen_sigkill ${gamescreen_scripts}
          counter_spent.txt counter_after_kill.txt)
set_tests_properties(e2e.gamescreen_counter_survives_sigkill PROPERTIES TIMEOUT 60 LABELS e2e)
