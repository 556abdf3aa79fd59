# Runs one console script against the real executable in a fresh profile folder. A line
# "# args: ..." in the script adds command-line options; NAME.then.kscript, when present, runs next
# on the same profile (a second start of the game).
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})

function(run_one script)
  file(STRINGS ${script} arg_lines REGEX "^# args:")
  set(extra "")
  foreach(line ${arg_lines})
    string(REGEX REPLACE "^# args:[ ]*" "" args "${line}")
    separate_arguments(args UNIX_COMMAND "${args}")
    list(APPEND extra ${args})
  endforeach()
  execute_process(
    COMMAND ${KALTOR} --headless --profile ${WORKDIR}/profile --clock 2026-12-23T12:00:00 ${extra} --script ${script}
    WORKING_DIRECTORY ${WORKDIR}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scenario ${script} exited with ${rc}")
  endif()
endfunction()

run_one(${SCRIPT})
string(REGEX REPLACE "\\.kscript$" ".then.kscript" next ${SCRIPT})
if(EXISTS ${next})
  run_one(${next})
endif()
