# Plays the pinned run (a fixed seed, clock and script with the built-in player) on a fresh profile
# and compares the SHA-256 of what it prints (the state it reached and the store it saved) with the
# digest committed in pinned_digest.txt. Any change of play changes the digest: when a change is
# meant, put the new digest in that file and say in the commit why play changed.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
execute_process(
  COMMAND ${KALTOR} --headless --profile ${WORKDIR}/profile --clock 2026-12-23T12:00:00 --seed 11
          --autoplay --script ${CMAKE_CURRENT_LIST_DIR}/pinned_play.kscript
  OUTPUT_VARIABLE printed
  ERROR_VARIABLE errors
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the pinned run exited with ${rc}:\n${errors}")
endif()
file(WRITE ${WORKDIR}/printed.txt "${printed}")
string(SHA256 digest "${printed}")

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/pinned_digest.txt pinned REGEX "^[0-9a-f]+$")
if(NOT digest STREQUAL pinned)
  message(FATAL_ERROR
    "play changed: the pinned run's digest is ${digest}, the committed one ${pinned}.\n"
    "What the run printed is in ${WORKDIR}/printed.txt; compare it with a run of the commit before.\n"
    "If the change is meant, write the new digest into tests/determinism/pinned_digest.txt and say "
    "in the commit why play changed.")
endif()
message(STATUS "the pinned run plays as committed (${digest})")
