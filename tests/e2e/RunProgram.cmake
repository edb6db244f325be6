# Runs PROGRAM with ARGS (words joined by "@@"); fails unless it exits with EXIT_CODE and its output matches
# STDOUT_REGEX / STDERR_REGEX (when given) and has written CREATES (when given). CLEAN_DIR, when
# given, is removed first.
if(CLEAN_DIR)
  file(REMOVE_RECURSE "${CLEAN_DIR}")
endif()
string(REPLACE "@@" ";" words "${ARGS}")
execute_process(COMMAND "${PROGRAM}" ${words}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 100)
message("--- stdout\n${out}--- stderr\n${err}--- exit ${code}")
if(NOT "${code}" STREQUAL "${EXIT_CODE}")
  message(FATAL_ERROR "expected exit code ${EXIT_CODE}, got ${code}")
endif()
if(STDOUT_REGEX AND NOT out MATCHES "${STDOUT_REGEX}")
  message(FATAL_ERROR "stdout does not match: ${STDOUT_REGEX}")
endif()
if(STDERR_REGEX AND NOT err MATCHES "${STDERR_REGEX}")
  message(FATAL_ERROR "stderr does not match: ${STDERR_REGEX}")
endif()
if(CREATES AND NOT EXISTS "${CREATES}")
  message(FATAL_ERROR "the program did not write ${CREATES}")
endif()
