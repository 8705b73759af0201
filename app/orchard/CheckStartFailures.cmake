# When the game cannot start it says why in one line on the standard error,
# with what to do, and exits 1: a data folder it cannot write, content that
# is missing or that the game server refuses, a game server that does not
# answer. Called by CTest with ORCHARD, CONTENT and WORK (a scratch folder).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(fail why)
  message(FATAL_ERROR "${why}")
endfunction()

function(expect_failure expected)
  execute_process(COMMAND ${ORCHARD} --headless --seconds 20 ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT status EQUAL 1)
    fail("orchard ${ARGN} exited with ${status}, not 1:\n${out}${err}")
  endif()
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    fail("orchard ${ARGN} did not say \"${expected}\" on the standard error:\n${err}")
  endif()
  string(FIND "${out}" "the game was not started" at)
  if(NOT at EQUAL -1)
    fail("orchard ${ARGN} printed a summary of a game it never started:\n${out}")
  endif()
endfunction()

# A data folder under a file: not even root can make it.
file(WRITE ${WORK}/a-file "")
expect_failure("orchard: cannot write to the data folder ${WORK}/a-file/data (Not a directory); choose one with --data-dir DIR"
               --content ${CONTENT} --data-dir ${WORK}/a-file/data)
expect_failure("orchard: no game content in ${WORK}/nowhere (settings/KernelSettings.json is missing); point --content at the game's content folder"
               --content ${WORK}/nowhere --data-dir ${WORK}/data)
# Content whose settings the local game server refuses (no signing secret it can use).
file(WRITE ${WORK}/refused/settings/KernelSettings.json "{}")
expect_failure("orchard: the game server of this computer did not start: "
               --content ${WORK}/refused --data-dir ${WORK}/data)
# Nothing listens on port 1.
expect_failure("orchard: cannot reach the game server at http://127.0.0.1:1/; start it there, or leave out --server to play on one of this computer"
               --content ${CONTENT} --server http://127.0.0.1:1 --data-dir ${WORK}/data)
