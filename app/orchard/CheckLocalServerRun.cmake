# Runs `orchard --seconds 3` without a server address and checks, by its log,
# that it started the local game server, pointed the game at it, stopped it and
# exited 0. Called by CTest with ORCHARD, CONTENT and DATA_DIR.
file(REMOVE_RECURSE ${DATA_DIR})
execute_process(
  COMMAND ${ORCHARD} --content ${CONTENT} --headless --seconds 3 --data-dir ${DATA_DIR}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 60)
set(log "${out}${err}")
message("${log}")

function(fail why)
  message(FATAL_ERROR "orchard: ${why}")
endfunction()

if(NOT status EQUAL 0)
  fail("exited with ${status}")
endif()
string(REGEX MATCH "orchard: started the local game server at http://127\\.0\\.0\\.1:([0-9]+)/ \\(database ([^)]*)\\)"
       started "${log}")
if(NOT started)
  fail("no line saying the local game server started")
endif()
set(port ${CMAKE_MATCH_1})
if(NOT CMAKE_MATCH_2 STREQUAL "${DATA_DIR}/orchard-server.db" OR NOT EXISTS "${DATA_DIR}/orchard-server.db")
  fail("the database is not ${DATA_DIR}/orchard-server.db")
endif()
string(FIND "${log}" "game server http://127.0.0.1:${port}/index.php/" pointed)
if(pointed EQUAL -1)
  fail("the game's server settings do not point at port ${port}")
endif()
foreach(line "orchard: stopped after 3" "orchard-server: stopped (SIGTERM)" "orchard: stopped the local game server")
  string(FIND "${log}" "${line}" at)
  if(at EQUAL -1)
    fail("no line \"${line}\"")
  endif()
endforeach()
