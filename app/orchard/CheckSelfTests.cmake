# `orchard --self-test` with no other flag runs every declared self-test
# headless, those that talk to a game server against the orchard-server it
# starts for the run in its store test mode: every line is a pass, the total
# says so, and the exit status is 0. Called by CTest with ORCHARD and CONTENT.
execute_process(COMMAND ${ORCHARD} --content ${CONTENT} --self-test
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "orchard --self-test exited with ${status}, not 0:\n${out}\n${err}")
endif()

string(REPLACE ";" "," out_lines "${out}")
string(REPLACE "\n" ";" out_lines "${out_lines}")
set(passed 0)
set(total "")
foreach(line IN LISTS out_lines)
  if(line STREQUAL "")
    continue()
  elseif(line MATCHES "^PASS ")
    math(EXPR passed "${passed} + 1")
  elseif(line MATCHES "^self-tests: ")
    set(total "${line}")
  else()
    message(FATAL_ERROR "a line of orchard --self-test that is not a pass: ${line}\n${out}")
  endif()
endforeach()

if(passed EQUAL 0)
  message(FATAL_ERROR "no self-test passed:\n${out}")
endif()
if(NOT total STREQUAL "self-tests: ${passed} passed, 0 failed (${passed} run)")
  message(FATAL_ERROR "the total does not match the lines (${passed} passed): ${total}\n${out}")
endif()
message(STATUS "all ${passed} self-tests passed")
