# Runs `orchard --seconds 3` without a server address and checks that it
# started the local game server, pointed the game at it, stopped it and
# exited 0; that the console holds the lines a player needs (where the game
# server, the data folder, the save and the log are, the summary) and none of
# the detail (task timings, request bodies); and that the log file in the data
# folder holds that detail. Called by CTest with ORCHARD, CONTENT and DATA_DIR.
file(REMOVE_RECURSE ${DATA_DIR})
execute_process(
  COMMAND ${ORCHARD} --content ${CONTENT} --headless --seconds 3 --data-dir ${DATA_DIR}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 60)
set(console "${out}${err}")
message("${console}")
set(log_file "${DATA_DIR}/logs/orchard.log")
if(EXISTS "${log_file}")
  file(READ "${log_file}" log)
endif()

function(fail why)
  message(FATAL_ERROR "orchard: ${why}")
endfunction()

if(NOT status EQUAL 0)
  fail("exited with ${status}")
endif()
string(REGEX MATCH "orchard: started the local game server at http://127\\.0\\.0\\.1:([0-9]+)/ \\(database ([^)]*)\\)"
       started "${console}")
if(NOT started)
  fail("no line saying the local game server started")
endif()
set(port ${CMAKE_MATCH_1})
if(NOT CMAKE_MATCH_2 STREQUAL "${DATA_DIR}/orchard-server.db" OR NOT EXISTS "${DATA_DIR}/orchard-server.db")
  fail("the database is not ${DATA_DIR}/orchard-server.db")
endif()
# On the console: where things are, the summary, the end.
foreach(line "game server http://127.0.0.1:${port}/index.php/"
             "orchard: data folder ${DATA_DIR} (the farm in ${DATA_DIR}/Save/Save.bytes, the whole log in ${log_file})"
             "orchard: money " "orchard: stopped after 3" "orchard-server: stopped (SIGTERM)")
  string(FIND "${console}" "${line}" at)
  if(at EQUAL -1)
    fail("no line \"${line}\" on the console")
  endif()
endforeach()
# Not on the console, but in the log file: the detail.
foreach(line "#Task# " "\"errorCode\"" "[info] " "orchard: stopped the local game server")
  string(FIND "${console}" "${line}" at)
  if(NOT at EQUAL -1)
    fail("\"${line}\" on the console at the default level")
  endif()
  string(FIND "${log}" "${line}" at)
  if(at EQUAL -1)
    fail("no \"${line}\" in ${log_file}")
  endif()
endforeach()
if(log MATCHES "\"session\":\"[^*\"]")
  fail("a session in the clear in ${log_file}")
endif()
