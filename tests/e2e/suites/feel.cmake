# How the game feels between and at the end of games, by taps: the backdrop after a game, the
# leave-confirm box, the end of a game, a script's start, the button cool-down across games.
# Scripts under scripts/feel/; screenshots are left next to these tests.
set(feel ${CMAKE_CURRENT_SOURCE_DIR}/scripts/feel)
set(feel_shots ${CMAKE_CURRENT_BINARY_DIR}/feel)
file(MAKE_DIRECTORY ${feel_shots})
foreach(script leave_confirm script_start match_cancel stats_level8 cooldown_next_game)
  add_e2e_script(feel_${script} ${feel}/${script}.txt ARGS --lang en)
endforeach()
foreach(lang zh en)
  foreach(script after_game_backdrop end_of_game leave_box_shot two_players_banner match_cancel_shot history_shot replay_coordinates rule_page_coordinates)
    add_e2e_script(feel_${script}_${lang} ${feel}/${script}.txt
      ARGS --lang ${lang} --screenshot ${feel_shots}/${script}_${lang}.png)
  endforeach()
  if(TARGET board_shot_check)
    # The difficulty screen after a game stands on the wooden backdrop (not black) above and
    # below its panel.
    set_tests_properties(e2e.feel_after_game_backdrop_${lang} PROPERTIES FIXTURES_SETUP feel_backdrop_${lang})
    add_test(NAME feel.after_game_backdrop_pixels_${lang} COMMAND board_shot_check
      ${feel_shots}/after_game_backdrop_${lang}.png  -400 650 table  0 -560 table  400 700 table)
    set_tests_properties(feel.after_game_backdrop_pixels_${lang} PROPERTIES FIXTURES_REQUIRED feel_backdrop_${lang})
    # The five near the top of the board stays in sight: its stones, and the return button under it.
    set_tests_properties(e2e.feel_end_of_game_${lang} PROPERTIES FIXTURES_SETUP feel_end_${lang})
    add_test(NAME feel.end_of_game_pixels_${lang} COMMAND board_shot_check ${feel_shots}/end_of_game_${lang}.png
      192 182 black  127 103 black  64 38 black  0 -26 black  -65 -90 black  185 -672 green)
    set_tests_properties(feel.end_of_game_pixels_${lang} PROPERTIES FIXTURES_REQUIRED feel_end_${lang})
  endif()
endforeach()

# The review's curve after a game lost at move 18 (a proven loss stays on the floor to the end,
# from the person's side). The script's texts are filled in for each language.
set(feel_texts_en LOST "Lost" MOVES_21 "21 moves" WIN_CHANCE "Win chance")
set(feel_texts_zh LOST "负" MOVES_21 "21 手" WIN_CHANCE "胜率")
foreach(lang zh en)
  set(texts ${feel_texts_${lang}})
  while(texts)
    list(POP_FRONT texts key value)
    set(${key} "${value}")
  endwhile()
  configure_file(${feel}/review_curve.txt ${feel_shots}/review_curve_${lang}.txt @ONLY)
  add_e2e_script(feel_review_curve_${lang} ${feel_shots}/review_curve_${lang}.txt
    ARGS --lang ${lang} --screenshot ${feel_shots}/review_curve_${lang}.png)
  if(TARGET board_shot_check)
    # The curve on its floor from move 18 to 21 (x = -480 + 960 k / 21), and off it early on.
    set_tests_properties(e2e.feel_review_curve_${lang} PROPERTIES FIXTURES_SETUP feel_curve_${lang})
    add_test(NAME feel.review_curve_pixels_${lang} COMMAND board_shot_check ${feel_shots}/review_curve_${lang}.png
      366 -737 "#e58415"  411 -737 "#e58415"  457 -737 "#e58415"
      -434 -737 "#2a190c"  -251 -737 "#2a190c"  -69 -737 "#2a190c")
    set_tests_properties(feel.review_curve_pixels_${lang} PROPERTIES FIXTURES_REQUIRED feel_curve_${lang} LABELS e2e)
  endif()
endforeach()
