# The screens reached from the main menu: difficulty choice, match search, records, rules,
# settings, rating and the age notice. Scripts under scripts/screens2/.
set(s2 ${CMAKE_CURRENT_SOURCE_DIR}/scripts/screens2)
foreach(script modelai_start modelai_first_start loading_match loading_offline)
  add_e2e_script(screens2_${script} ${s2}/${script}.txt ARGS --lang en)
endforeach()

# Each screen in both languages, its screenshot left next to these tests.
foreach(screen ModelAIUI LoadingUI RecordUI)
  foreach(lang zh en)
    add_e2e_script(screens2_shot_${screen}_${lang} ${s2}/shot_${screen}.txt
      ARGS --lang ${lang} --screenshot ${CMAKE_CURRENT_BINARY_DIR}/screens2_${screen}_${lang}.png)
  endforeach()
endforeach()
