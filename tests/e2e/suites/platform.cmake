# The SDK bridge and the advertising manager through the desktop program's simulated SDK.
add_e2e_script(platform_reward_video scripts/platform_reward_video.txt)
add_e2e_script(platform_reward_closed_early scripts/platform_reward_closed_early.txt)
add_e2e_script(platform_mode_start_and_exit scripts/platform_mode_start_and_exit.txt)
