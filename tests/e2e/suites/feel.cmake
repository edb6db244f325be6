# How the game feels between and at the end of games, by taps: the backdrop after a game, the
# leave-confirm box, the end of a game, a script's start, the button cool-down across games, the
# review's curve after a lost game, one style of tab bar and ribbon, texts that fit.
# Scripts under scripts/feel/; screenshots are left next to these tests.
set(feel ${CMAKE_CURRENT_SOURCE_DIR}/scripts/feel)
set(feel_shots ${CMAKE_CURRENT_BINARY_DIR}/feel)
file(MAKE_DIRECTORY ${feel_shots})
foreach(script match_cancel stats_level8 cooldown_next_game)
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

# Scripts whose texts differ by language hold @KEY@ fields, filled in here for each language
# (and @LANG@, @SHOTS@: the language and the screenshots' folder).
set(feel_texts_en LOST "Lost" MOVES_21 "21 moves" WIN_CHANCE "Win chance"
  TAB_MENU "Menu" TAB_DOUBLE "Two Players" TAB_AI "vs Computer" TAB_LEVEL "Puzzles" TAB_MATCH "Match"
  HISTORY "Game History" RULES "How to Play" RULE_3 "Forbidden: Overline" RIBBON_FONT "showcardgothic"
  LEAVE_QUESTION "The game is not over yet. Leave it?" LEAVE "Leave" STAY "Stay"
  TITLE_MASTER "Master · Freestyle" TITLE_DOUBLE "Two Players · Freestyle"
  FREESTYLE "Freestyle" STANDARD "Standard" RENJU "Renju" CARO "Caro" TOTAL "Overall" SWITCH_OFF "Freestyle" PASTE "Paste Position")
set(feel_texts_zh LOST "负" MOVES_21 "21 手" WIN_CHANCE "胜率"
  TAB_MENU "主菜单" TAB_DOUBLE "双人对战" TAB_AI "人机对战" TAB_LEVEL "闯关模式" TAB_MATCH "匹配对战"
  HISTORY "对局记录" RULES "游戏规则" RULE_3 "禁手：长连" RIBBON_FONT "mljxx"
  LEAVE_QUESTION "对局还没有结束，确定离开吗？" LEAVE "离开" STAY "继续下棋"
  TITLE_MASTER "大师 · 自由" TITLE_DOUBLE "双人对战 · 自由"
  FREESTYLE "自由" STANDARD "标准" RENJU "连珠" CARO "卡罗" TOTAL "总成绩" SWITCH_OFF "无禁手" PASTE "粘贴棋谱")
function(feel_script_for name lang)
  cmake_parse_arguments(F "" "" "ARGS" ${ARGN})
  set(texts ${feel_texts_${lang}})
  while(texts)
    list(POP_FRONT texts key value)
    set(${key} "${value}")
  endwhile()
  set(LANG ${lang})
  set(SHOTS ${feel_shots})
  configure_file(${feel}/${name}.txt ${feel_shots}/${name}_${lang}.txt @ONLY)
  add_e2e_script(feel_${name}_${lang} ${feel_shots}/${name}_${lang}.txt
    ARGS --lang ${lang} --screenshot ${feel_shots}/${name}_${lang}.png ${F_ARGS})
endfunction()

foreach(lang zh en)
  # The review's curve after a game lost at move 18: a proven loss stays on the floor to the end,
  # from the person's side.
  feel_script_for(review_curve ${lang})
  # One tab bar, one ribbon, panels that hold their rows.
  feel_script_for(one_style ${lang})
  # The leave-confirm box in every mode (its texts in the run's language).
  feel_script_for(leave_confirm ${lang})
  # Texts that fit their boxes and sibling labels at one size, screen by screen.
  feel_script_for(text_fit ${lang})
  # A script's start opens the game screen as the menus do.
  feel_script_for(script_start ${lang})
  # The records of each rule set, by the records screen's rule row.
  feel_script_for(records_rules ${lang})
  # The replay's bottom row: two buttons of one size, evenly placed.
  feel_script_for(replay_buttons ${lang})
  # Texts the screen tour found at fault, screen by screen, and the level editor's row.
  feel_script_for(tour_fits ${lang})
  feel_script_for(editor_row ${lang} ARGS --editor)
  if(TARGET board_shot_check)
    # The curve on its floor from move 18 to 21 (x = -480 + 960 k / 21) in its own colour, and off it early on.
    set_tests_properties(e2e.feel_review_curve_${lang} PROPERTIES FIXTURES_SETUP feel_curve_${lang})
    add_test(NAME feel.review_curve_pixels_${lang} COMMAND board_shot_check ${feel_shots}/review_curve_${lang}.png
      366 -737 "#f2b84a"  411 -737 "#f2b84a"  457 -737 "#f2b84a"
      -434 -737 "#2a190c"  -251 -737 "#2a190c"  -69 -737 "#2a190c")
    set_tests_properties(feel.review_curve_pixels_${lang} PROPERTIES FIXTURES_REQUIRED feel_curve_${lang} LABELS e2e)
    # The replay's row by pixels: Study's blue at both its ends, Analyse's green at both of its,
    # the backdrop between them and beyond them.
    set_tests_properties(e2e.feel_replay_buttons_${lang} PROPERTIES FIXTURES_SETUP feel_replay_buttons_${lang})
    add_test(NAME feel.replay_buttons_pixels_${lang} COMMAND board_shot_check ${feel_shots}/replay_buttons_${lang}.png
      -440 -370 "#3a8ce6"  -40 -370 "#3a8ce6"  40 -370 "#4eb853"  440 -370 "#4eb853"
      0 -370 "#573f29"  -470 -370 "#493320"  470 -370 "#493320")
    set_tests_properties(feel.replay_buttons_pixels_${lang} PROPERTIES FIXTURES_REQUIRED feel_replay_buttons_${lang} LABELS e2e)
    # One style, by pixels of each screen the script photographed.
    set_tests_properties(e2e.feel_one_style_${lang} PROPERTIES FIXTURES_SETUP feel_one_style_${lang})
    # The tab bar: its wood and rim, the home icon's round, the ring around the current tab
    # (the computer's on the difficulty screen, the puzzles' on the level list) and none around
    # the other.
    set(bar -325 -600 "#ce995a"  -325 -680 "#b88148"  0 -560 "#6b3f1c"  -432 -638 "#edc88e")
    set(feel_one_style_difficulty ${bar}  64 -638 "#eec25d"  280 -638 "#c38e51")
    set(feel_one_style_levels ${bar}  280 -638 "#eec25d"  64 -638 "#c38e51")
    # The history's ribbon; its row inside the panel: the row, the cream between it and the rim,
    # the rim, on both sides, and cream above the row.
    set(feel_one_style_history -240 730 "#e9653f"  240 730 "#e9653f"
      -440 525 "#f3ddb4"  -458 525 "#fcf4e3"  -476 525 "#bd7f42"
      430 525 "#f3ddb4"  455 525 "#fcf4e3"  476 525 "#bd7f42"  -440 615 "#f3ddb4"  -440 635 "#fcf4e3")
    # The rules menu's ribbon with the backdrop above it, and the backdrop at both sides.
    set(feel_one_style_rules -240 665 "#ef7247"  -240 730 "#593f27"  -515 0 "#583f29"  515 0 "#583f29")
    # A rule page: its ribbon's top band whole (not cut flat), the backdrop above it, and the
    # backdrop at both sides where a neighbouring page's edge once showed.
    set(feel_one_style_page -300 725 "#fe8e59"  300 715 "#fa9f78"  -300 735 "#573d26"
      -530 0 "#573e28"  530 0 "#573e28"  -515 0 "#583f29"  515 0 "#583f29")
    foreach(shot difficulty levels history rules page)
      set(png ${feel_shots}/one_style_${shot}_${lang}.png)
      if(shot STREQUAL "page")
        set(png ${feel_shots}/one_style_${lang}.png)
      endif()
      add_test(NAME feel.one_style_pixels_${shot}_${lang} COMMAND board_shot_check ${png} ${feel_one_style_${shot}})
      set_tests_properties(feel.one_style_pixels_${shot}_${lang} PROPERTIES
        FIXTURES_REQUIRED feel_one_style_${lang} LABELS e2e)
    endforeach()
  endif()
endforeach()

# The README's demos open the game screen, not a bare board: its back button, its title ribbon,
# the share button's icon, undo and hint, in the screenshot each leaves at its end.
foreach(demo vs_computer vs_computer_white two_players renju)
  foreach(lang zh en)
    set(png ${feel_shots}/demo_${demo}_${lang}.png)
    add_e2e_script(feel_demo_${demo}_${lang} ${PROJECT_SOURCE_DIR}/demos/${demo}.txt
      ARGS --lang ${lang} --screenshot ${png})
    if(TARGET board_shot_check)
      set_tests_properties(e2e.feel_demo_${demo}_${lang} PROPERTIES FIXTURES_SETUP feel_demo_${demo}_${lang})
      add_test(NAME feel.demo_pixels_${demo}_${lang} COMMAND board_shot_check ${png}
        -445 865 "#edc88d"  -224 802 "#ee6f45"  420 865 "#ffffff"  -355 -655 "#f39136"  53 -655 "#3788e4")
      set_tests_properties(feel.demo_pixels_${demo}_${lang} PROPERTIES
        FIXTURES_REQUIRED feel_demo_${demo}_${lang} LABELS e2e)
    endif()
  endforeach()
endforeach()
