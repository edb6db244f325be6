# Runs the table converter the way the build does and checks its exit code and message:
#   cmake -DTOOL=... -DOUT=... -DINPUT=... -DARGS=... -DEXPECT_RC=0|1 -DEXPECT_TEXT=... -P ExpectTableGen.cmake
separate_arguments(extra UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${TOOL} ${extra} --out ${OUT} ${INPUT}
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT rc EQUAL EXPECT_RC)
  message(FATAL_ERROR "exit code ${rc}, expected ${EXPECT_RC}; stderr:\n${err}")
endif()
if(EXPECT_TEXT)
  string(FIND "${err}" "${EXPECT_TEXT}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "stderr lacks '${EXPECT_TEXT}':\n${err}")
  endif()
endif()
