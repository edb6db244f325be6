# Rule sets chosen by taps on the difficulty screen: two-player games that end, or go on, as each
# rule says, and a game against the computer under each rule played to its end.
set(rules_scripts ${CMAKE_CURRENT_SOURCE_DIR}/scripts/rules)
foreach(rule freestyle standard renju caro)
  add_e2e_script(rules_two_players_${rule} ${rules_scripts}/two_players_${rule}.txt)
endforeach()
foreach(rule freestyle standard renju caro)
  add_e2e_script(rules_vs_computer_${rule} ${rules_scripts}/vs_computer_${rule}.txt)
endforeach()
# The changed screens in both languages, their screenshots left next to these tests.
foreach(shot game page page_standard records)
  foreach(lang zh en)
    add_e2e_script(rules_shot_${shot}_${lang} ${rules_scripts}/shot_${shot}.txt
      ARGS --lang ${lang} --screenshot ${CMAKE_CURRENT_BINARY_DIR}/rules_${shot}_${lang}.png)
  endforeach()
endforeach()
