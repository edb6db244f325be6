# The SDK bridge and the advertising manager through the desktop program's simulated SDK.
add_e2e_script(platform_reward_video scripts/platform_reward_video.txt)
add_e2e_script(platform_reward_closed_early scripts/platform_reward_closed_early.txt)
add_e2e_script(platform_mode_start_and_exit scripts/platform_mode_start_and_exit.txt)
add_e2e_script(platform_analytics_log scripts/platform_analytics_log.txt)
add_e2e_script(platform_sdk_messages scripts/platform_sdk_messages.txt)
add_e2e_script(platform_interstitial_gap scripts/platform_interstitial_gap.txt)
add_e2e_script(platform_no_video_ready scripts/platform_no_video_ready.txt
  ARGS --host ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/host_no_video.json)

# A settings file that is missing, not JSON, or has a key of the wrong type: one log line naming
# the file (and key), the defaults, and the program runs on.
set(boot_script ${CMAKE_CURRENT_SOURCE_DIR}/scripts/platform_reward_closed_early.txt)
add_program_test(e2e.platform_host_file_missing
  ARGS --headless --data-dir ${CMAKE_CURRENT_BINARY_DIR}/data/host_missing --script ${boot_script}
       --host ${CMAKE_CURRENT_BINARY_DIR}/no-such-host.json
  STDERR "no-such-host.json: cannot be read")
add_program_test(e2e.platform_host_file_not_json
  ARGS --headless --data-dir ${CMAKE_CURRENT_BINARY_DIR}/data/host_not_json --script ${boot_script}
       --host ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/host_not_json.json
  STDERR "host_not_json.json: not JSON")
add_program_test(e2e.platform_host_file_wrong_type
  ARGS --headless --data-dir ${CMAKE_CURRENT_BINARY_DIR}/data/host_wrong_type --script ${boot_script}
       --host ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/host_wrong_type.json
  STDERR "host_wrong_type.json: key \"includeAD\" must be true or false")
add_e2e_script(platform_exit_confirmed scripts/platform_exit_confirmed.txt)

# The overlays drawn headless in both languages (look at the PNGs when their texts change).
foreach(lang zh en)
  set(profile ${CMAKE_CURRENT_BINARY_DIR}/data/overlays_${lang})
  set(shot ${profile}/overlays_${lang}.png)
  add_program_test(e2e.platform_overlay_screenshot_${lang}
    ARGS --headless --lang ${lang} --data-dir ${profile}
         --script ${CMAKE_CURRENT_SOURCE_DIR}/scripts/platform_overlay_shots.txt --screenshot ${shot}
    CLEAN_DIR ${profile} CREATES ${shot})
endforeach()
