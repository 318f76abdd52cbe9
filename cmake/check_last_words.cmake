# Fails unless PROGRAM, running the test TEST alone, dies and says that it was running that test.
#
#   cmake "-DPROGRAM=<command>;<argument>..." -DTEST=<Suite.Test> -P check_last_words.cmake
execute_process(COMMAND ${PROGRAM} --gtest_brief=1 --gtest_filter=${TEST}
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
string(REPLACE "." "\\." name "${TEST}")
if(result EQUAL 0 OR NOT output MATCHES "\n\\*\\*\\* died of [^\n]+ while running ${name}\n")
  message(FATAL_ERROR "${TEST} ended with '${result}', and its output does not name it:\n${output}")
endif()
