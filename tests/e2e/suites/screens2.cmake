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

# Each screen in both languages, its screenshot left next to these tests.
foreach(screen ModelAIUI LoadingUI RecordUI RuleUI RulePage SettingUI RateUI AgeTipUI)
  foreach(lang zh en)
    add_e2e_script(screens2_shot_${screen}_${lang} ${s2}/shot_${screen}.txt
      ARGS --lang ${lang} --screenshot ${CMAKE_CURRENT_BINARY_DIR}/screens2_${screen}_${lang}.png)
  endforeach()
endforeach()
