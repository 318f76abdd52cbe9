# Fails unless PROGRAM, running the test TEST alone, dies and writes LAST_WORDS as a line of its own, and ends
# with RESULT if that is given; or, where LAST_WORDS is empty, unless it passes and writes no such line at all.
#
#   cmake "-DPROGRAM=<command>;<argument>..." -DTEST=<Suite.Test> "-DLAST_WORDS=<line>" [-DRESULT=<result>]
#         -P check_last_words.cmake
execute_process(COMMAND ${PROGRAM} --gtest_brief=1 --gtest_filter=${TEST}
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
if(LAST_WORDS)
  string(FIND "${output}" "\n${LAST_WORDS}\n" at)
  if(result EQUAL 0 OR at EQUAL -1 OR (RESULT AND NOT result STREQUAL RESULT))
    message(FATAL_ERROR
            "${TEST} ended with '${result}', not '${RESULT}', or did not write '${LAST_WORDS}':\n${output}")
  endif()
else()
  string(FIND "${output}" "*** died" at)
  if(NOT result EQUAL 0 OR NOT at EQUAL -1)
    message(FATAL_ERROR "${TEST} ended with '${result}', where it should pass and say nothing of dying:\n${output}")
  endif()
endif()
