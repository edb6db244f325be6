# Any test folder may use these after include(${PROJECT_SOURCE_DIR}/tests/e2e/E2E.cmake).
#
# add_e2e_script(NAME SCRIPT [game args...] [ARGS ...] [DATA_DIR dir] [KEEP_DATA] [FAIL_MESSAGE regex]
#                [OUTPUT regex] [EXIT_CODE n])
# Runs `fiveinarow --headless --data-dir <fresh folder> --script SCRIPT ARGS...` as a CTest test that
# passes when it exits 0 (with FAIL_MESSAGE: exits 1, or EXIT_CODE, and stderr matches). OUTPUT:
# stdout must match.
# KEEP_DATA keeps an existing data folder (a second run of the same profile).
include_guard(GLOBAL)

function(add_e2e_script name script)
  cmake_parse_arguments(E2E "KEEP_DATA" "DATA_DIR;FAIL_MESSAGE;OUTPUT;EXIT_CODE" "ARGS" ${ARGN})
  if(NOT E2E_DATA_DIR)
    set(E2E_DATA_DIR ${CMAKE_CURRENT_BINARY_DIR}/data/${name})
  endif()
  if(NOT IS_ABSOLUTE ${script})
    set(script ${CMAKE_CURRENT_SOURCE_DIR}/${script})
  endif()
  set(expect_code 0)
  if(E2E_FAIL_MESSAGE)
    set(expect_code 1)
  endif()
  if(DEFINED E2E_EXIT_CODE)
    set(expect_code ${E2E_EXIT_CODE})
  endif()
  set(clean ${E2E_DATA_DIR})
  if(E2E_KEEP_DATA)
    set(clean "")
  endif()
  add_program_test(e2e.${name}
    ARGS --headless --data-dir ${E2E_DATA_DIR} --script ${script} ${E2E_UNPARSED_ARGUMENTS} ${E2E_ARGS}
    EXIT_CODE ${expect_code} STDERR "${E2E_FAIL_MESSAGE}" STDOUT "${E2E_OUTPUT}"
    CLEAN_DIR "${clean}")
endfunction()

# add_program_test(NAME ARGS ... [EXIT_CODE n] [STDOUT regex] [STDERR regex] [CLEAN_DIR dir]
#                  [CREATES file] [GARBLE file])
# Runs the game binary with ARGS; checks the exit code, the output and a file it must write.
# GARBLE writes a file of junk first (after CLEAN_DIR), to start from a damaged profile.
function(add_program_test name)
  cmake_parse_arguments(P "" "EXIT_CODE;STDOUT;STDERR;CLEAN_DIR;CREATES;GARBLE" "ARGS" ${ARGN})
  if(NOT DEFINED P_EXIT_CODE OR P_EXIT_CODE STREQUAL "")
    set(P_EXIT_CODE 0)
  endif()
  string(REPLACE ";" "@@" args "${P_ARGS}")  # a list cannot cross -D; joined, split again there
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND}
    -DPROGRAM=$<TARGET_FILE:fiveinarow> "-DARGS=${args}" -DEXIT_CODE=${P_EXIT_CODE}
    "-DSTDOUT_REGEX=${P_STDOUT}" "-DSTDERR_REGEX=${P_STDERR}" "-DCLEAN_DIR=${P_CLEAN_DIR}"
    "-DCREATES=${P_CREATES}" "-DGARBLE=${P_GARBLE}"
    -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/RunProgram.cmake)
  set_tests_properties(${name} PROPERTIES TIMEOUT 120 LABELS e2e)
endfunction()
