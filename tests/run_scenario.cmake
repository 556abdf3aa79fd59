# Runs one console script against the real executable in a fresh profile folder.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
execute_process(
  COMMAND ${KALTOR} --headless --profile ${WORKDIR}/profile --script ${SCRIPT}
  WORKING_DIRECTORY ${WORKDIR}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scenario ${SCRIPT} exited with ${rc}")
endif()
