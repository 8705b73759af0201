# `orchard --self-test` runs every declared self-test headless. All of them
# pass but one, whose failure is known and expected: the game-analytics
# resource-id rule takes letters only, so the resource-names self-test
# reports "characters_currency" as invalid (and its pass after that does not
# undo the failure). This checks exactly that: every other line is a pass,
# that one fails with that message alone, and the total says one failed.
# Called by CTest with ORCHARD and CONTENT.
set(expected_failure
    "^FAIL TestAnalyticsController/TestGameAnalyticsResourceNames \\([0-9.]+ s\\) failed: Resource name characters_currency is invalid for GameAnalytics$")

execute_process(COMMAND ${ORCHARD} --content ${CONTENT} --self-test --store-test-mode
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "orchard --self-test exited with ${status}, not 1 (the one expected failure):\n${out}\n${err}")
endif()

string(REPLACE ";" "," out_lines "${out}")
string(REPLACE "\n" ";" out_lines "${out_lines}")
set(passed 0)
set(expected_seen 0)
set(total "")
foreach(line IN LISTS out_lines)
  if(line STREQUAL "")
    continue()
  elseif(line MATCHES "^PASS ")
    math(EXPR passed "${passed} + 1")
  elseif(line MATCHES "${expected_failure}")
    math(EXPR expected_seen "${expected_seen} + 1")
  elseif(line MATCHES "^self-tests: ")
    set(total "${line}")
  else()
    message(FATAL_ERROR "unexpected line of orchard --self-test: ${line}\n${out}")
  endif()
endforeach()

if(NOT expected_seen EQUAL 1)
  message(FATAL_ERROR "the resource-names self-test did not fail exactly once with its message:\n${out}")
endif()
if(passed EQUAL 0)
  message(FATAL_ERROR "no self-test passed:\n${out}")
endif()
math(EXPR run "${passed} + 1")
if(NOT total STREQUAL "self-tests: ${passed} passed, 1 failed (${run} run)")
  message(FATAL_ERROR "the total does not match the lines (${passed} passed, 1 failed): ${total}\n${out}")
endif()
message(STATUS "${passed} self-tests passed; the resource-names self-test failed as expected")
