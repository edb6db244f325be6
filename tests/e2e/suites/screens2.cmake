# The screens reached from the main menu: difficulty choice, match search, records, rules,
# settings, rating and the age notice. Scripts under scripts/screens2/.
set(s2 ${CMAKE_CURRENT_SOURCE_DIR}/scripts/screens2)
foreach(script modelai_start modelai_first_start loading_match loading_timed loading_offline rule_pages rate_once records_damaged)
  add_e2e_script(screens2_${script} ${s2}/${script}.txt ARGS --lang en)
endforeach()
add_e2e_script(screens2_settings_links ${s2}/settings_links.txt
  ARGS --lang en --host ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/host_contact.json)

# Sound off, a restart of the program (a second run on the same profile), still off.
set(sound_profile ${CMAKE_CURRENT_BINARY_DIR}/data/screens2_sound)
add_e2e_script(screens2_sound_off_write ${s2}/sound_off_write.txt DATA_DIR ${sound_profile})
add_e2e_script(screens2_sound_off_read ${s2}/sound_off_read.txt DATA_DIR ${sound_profile} KEEP_DATA)
set_tests_properties(e2e.screens2_sound_off_write PROPERTIES FIXTURES_SETUP screens2_sound)
set_tests_properties(e2e.screens2_sound_off_read PROPERTIES FIXTURES_REQUIRED screens2_sound)

# Records changed by a lost and a won game, then the same rows after a restart of the program.
set(records_profile ${CMAKE_CURRENT_BINARY_DIR}/data/screens2_records)
add_e2e_script(screens2_records_write ${s2}/records_write.txt DATA_DIR ${records_profile} ARGS --lang en)
add_e2e_script(screens2_records_read ${s2}/records_read.txt DATA_DIR ${records_profile} KEEP_DATA ARGS --lang en)
set_tests_properties(e2e.screens2_records_write PROPERTIES FIXTURES_SETUP screens2_records)
set_tests_properties(e2e.screens2_records_read PROPERTIES FIXTURES_REQUIRED screens2_records)

# Each screen in both languages, its screenshot left next to these tests; a few pixels of each
# (canvas point and colour, away from the texts) prove that the screen itself drew: its panel,
# its buttons, the backdrop around it (dimmed by the screen's mask where it has one; the board
# stays hidden behind the menus' screens).
set(s2_pixels_ModelAIUI -450 500 "#fef7e9" 0 -300 "#8bd784" -450 -700 "#b27c43" 0 850 "#593e27")
set(s2_pixels_LoadingUI 0 200 "#fcf4e3" 0 0 "#e6c8a3" 0 -300 "#8f5726" -450 500 "#251b11")
set(s2_pixels_RecordUI 0 -110 "#c99158" -450 500 "#fef7e9" -450 -700 "#352417" -380 395 "#ffdb85" -166 395 "#f2e0c0")
set(s2_pixels_RuleUI 0 500 "#fef6e8" -450 -700 "#f3e3c5" 0 850 "#593e27")
set(s2_pixels_RulePage 0 0 "#664623" -450 500 "#fcf5e7" -450 -700 "#352417")
set(s2_pixels_SettingUI 0 200 "#e5b875" 0 0 "#f8ecd5" -450 500 "#251b11")
set(s2_pixels_RateUI 0 200 "#fcf4e3" 0 -300 "#f3e3c4" 0 500 "#493620")
set(s2_pixels_AgeTipUI 0 200 "#ffffff" -450 500 "#231d12" -450 850 "#5a5650")
foreach(screen ModelAIUI LoadingUI RecordUI RuleUI RulePage SettingUI RateUI AgeTipUI)
  foreach(lang zh en)
    set(shot ${CMAKE_CURRENT_BINARY_DIR}/screens2_${screen}_${lang}.png)
    add_e2e_script(screens2_shot_${screen}_${lang} ${s2}/shot_${screen}.txt ARGS --lang ${lang} --screenshot ${shot})
    if(TARGET board_shot_check)
      set_tests_properties(e2e.screens2_shot_${screen}_${lang} PROPERTIES FIXTURES_SETUP screens2_shot_${screen}_${lang})
      add_test(NAME screens2.shot_pixels_${screen}_${lang} COMMAND board_shot_check ${shot} ${s2_pixels_${screen}})
      set_tests_properties(screens2.shot_pixels_${screen}_${lang} PROPERTIES
        FIXTURES_REQUIRED screens2_shot_${screen}_${lang} LABELS e2e)
    endif()
  endforeach()
endforeach()
