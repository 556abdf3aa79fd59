# Runs one console script twice, each time on a fresh profile with the same seed and clock, and
# fails unless both runs print the same final store (the script's last output line).
function(run_once dir out)
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  execute_process(
    COMMAND ${KALTOR} --headless --profile ${dir}/profile --clock 2026-12-23T12:00:00 --seed 42 --script ${SCRIPT}
    OUTPUT_VARIABLE printed
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the run in ${dir} exited with ${rc}")
  endif()
  string(STRIP "${printed}" printed)
  string(REGEX REPLACE ".*\n" "" last "${printed}")
  if(NOT last MATCHES "^{")
    message(FATAL_ERROR "the run in ${dir} printed no store; its output ends with: ${last}")
  endif()
  set(${out} "${last}" PARENT_SCOPE)
endfunction()

run_once(${WORKDIR}/first first)
run_once(${WORKDIR}/second second)
if(NOT first STREQUAL second)
  file(WRITE ${WORKDIR}/first.json "${first}\n")
  file(WRITE ${WORKDIR}/second.json "${second}\n")
  message(FATAL_ERROR "the same seed and script gave two different stores; compare ${WORKDIR}/first.json and ${WORKDIR}/second.json")
endif()
message(STATUS "both runs saved the same store (${WORKDIR})")
