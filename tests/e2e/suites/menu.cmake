# The start screen, the main menu and the level list, driven by taps from start-up.
add_e2e_script(menu_boot_double scripts/menu_boot_double.txt)

# The forbidden-move switch survives a restart of the program (one profile, two runs).
set(menu_profile ${CMAKE_CURRENT_BINARY_DIR}/data/menu_forbidden)
add_e2e_script(menu_forbidden_on scripts/menu_forbidden_on.txt DATA_DIR ${menu_profile})
add_e2e_script(menu_forbidden_restart scripts/menu_forbidden_restart.txt DATA_DIR ${menu_profile} KEEP_DATA)
set_tests_properties(e2e.menu_forbidden_on PROPERTIES FIXTURES_SETUP menu_forbidden)
set_tests_properties(e2e.menu_forbidden_restart PROPERTIES FIXTURES_REQUIRED menu_forbidden)

# Levels: a fresh list, stored progress, and the developers' level field.
add_e2e_script(menu_levels scripts/menu_levels.txt)
add_e2e_script(menu_levels_progress scripts/menu_levels_progress.txt)
add_e2e_script(menu_level_field scripts/menu_level_field.txt)
# A level of one rule is marked in the list and plays under its rule.
add_e2e_script(menu_levels_rule scripts/menu_levels_rule.txt)

# The daily challenge entered from the menu, free and then after a video.
add_e2e_script(menu_daily_challenge scripts/menu_daily_challenge.txt)

# A whole round trip: menu, difficulty screen, a game against the computer, back to the menu.
add_e2e_script(menu_vs_computer scripts/menu_vs_computer.txt)

# Screenshots of the start screen, the menu with the switch off and on, and the level list in
# both languages, left next to these tests for a look; a few pixels of each (away from the texts)
# prove the screen drew: the start button and backdrop, the menu's mode buttons, the level cards.
set(menu_pixels_start 0 500 "#b38b58" -450 -700 "#cda26c" 450 850 "#ffffff")
set(menu_pixels_menu_off 0 0 "#47b34f" 0 -300 "#3c8ee7" -450 850 "#ad7f4a")
set(menu_pixels_menu_on ${menu_pixels_menu_off})
set(menu_pixels_levels -450 500 "#f9cf7a" -450 -700 "#b27c43" -450 850 "#e2b36e")
foreach(shot start menu_off menu_on levels)
  foreach(lang zh en)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/menu_${shot}_${lang}.png)
    add_e2e_script(menu_shot_${shot}_${lang} scripts/menu_shot_${shot}.txt ARGS --lang ${lang} --screenshot ${png})
    if(TARGET board_shot_check)
      set_tests_properties(e2e.menu_shot_${shot}_${lang} PROPERTIES FIXTURES_SETUP menu_shot_${shot}_${lang})
      add_test(NAME menu.shot_pixels_${shot}_${lang} COMMAND board_shot_check ${png} ${menu_pixels_${shot}})
      set_tests_properties(menu.shot_pixels_${shot}_${lang} PROPERTIES
        FIXTURES_REQUIRED menu_shot_${shot}_${lang} LABELS e2e)
    endif()
  endforeach()
endforeach()

# The top bar, settings and rate from the menu, and back.
add_e2e_script(menu_top_bar scripts/menu_top_bar.txt)
add_e2e_script(menu_match scripts/menu_match.txt)

# The rate button: shown with the store switch on, hidden for good once rewarded (two runs).
set(menu_rate_profile ${CMAKE_CURRENT_BINARY_DIR}/data/menu_rate)
add_e2e_script(menu_rate_shown scripts/menu_rate_shown.txt DATA_DIR ${menu_rate_profile})
add_e2e_script(menu_rate_rewarded scripts/menu_rate_rewarded.txt DATA_DIR ${menu_rate_profile} KEEP_DATA)
set_tests_properties(e2e.menu_rate_shown PROPERTIES FIXTURES_SETUP menu_rate)
set_tests_properties(e2e.menu_rate_rewarded PROPERTIES FIXTURES_REQUIRED menu_rate)
