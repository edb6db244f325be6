# Opening rules played to the first free move, for two players and against the computer.
add_e2e_script(openings_swap2_two_players scripts/openings/swap2_two_players.txt ARGS --lang en --now "2026-12-26 08:00 +08:00" --seed 1)
add_e2e_script(openings_soosorv_vs_computer scripts/openings/soosorv_vs_computer.txt ARGS --lang en --now "2026-12-26 08:00 +08:00" --seed 1)
add_e2e_script(openings_screen scripts/openings/openings_screen.txt ARGS --lang en --now "2026-12-26 08:00 +08:00" --seed 1)
add_e2e_script(openings_taraguchi_vs_computer scripts/openings/taraguchi_vs_computer.txt ARGS --lang en --now "2026-12-26 08:00 +08:00" --seed 1)
add_e2e_script(openings_swap2_vs_computer scripts/openings/swap2_vs_computer.txt ARGS --lang en --now "2026-12-26 08:00 +08:00" --seed 1)
add_e2e_script(openings_taraguchi_two_players scripts/openings/taraguchi_two_players.txt ARGS --lang en --now "2026-12-26 08:00 +08:00" --seed 1)
add_e2e_script(openings_swap2_vs_computer_first scripts/openings/swap2_vs_computer_first.txt ARGS --lang en --now "2026-12-26 08:00 +08:00" --seed 1)
add_e2e_script(openings_soosorv_two_players scripts/openings/soosorv_two_players.txt ARGS --lang en --now "2026-12-26 08:00 +08:00" --seed 1)
