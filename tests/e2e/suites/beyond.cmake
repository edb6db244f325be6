# Board notation, records as text, history and replay.
set(notation_profile ${CMAKE_CURRENT_BINARY_DIR}/data/notation_profile)
add_e2e_script(board_notation scripts/board_notation.txt DATA_DIR ${notation_profile})
add_e2e_script(board_notation_kept scripts/board_notation_kept.txt DATA_DIR ${notation_profile} KEEP_DATA)
set_tests_properties(e2e.board_notation PROPERTIES FIXTURES_SETUP notation_profile)
set_tests_properties(e2e.board_notation_kept PROPERTIES FIXTURES_REQUIRED notation_profile)
add_e2e_script(history_two_players scripts/history_two_players.txt ARGS --now "2026-12-26 08:00 +08:00")
add_e2e_script(replay_review scripts/replay_review.txt ARGS --lang en --now "2026-12-26 08:00 +08:00")
add_e2e_script(history_paste scripts/history_paste.txt ARGS --lang en)
