# The start screen, the main menu and the level list, driven by taps from start-up.
add_e2e_script(menu_boot_double scripts/menu_boot_double.txt)

# The forbidden-move switch survives a restart of the program (one profile, two runs).
set(menu_profile ${CMAKE_CURRENT_BINARY_DIR}/data/menu_forbidden)
add_e2e_script(menu_forbidden_on scripts/menu_forbidden_on.txt DATA_DIR ${menu_profile})
add_e2e_script(menu_forbidden_restart scripts/menu_forbidden_restart.txt DATA_DIR ${menu_profile} KEEP_DATA)
set_tests_properties(e2e.menu_forbidden_on PROPERTIES FIXTURES_SETUP menu_forbidden)
set_tests_properties(e2e.menu_forbidden_restart PROPERTIES FIXTURES_REQUIRED menu_forbidden)
