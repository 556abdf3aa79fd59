# Included by the scripts that check the built-in player.
#
# autoplay_summary_line(<seed> <profile folder> <result variable> [<exit note>]) runs
# `${KALTOR} --headless --autoplay` for ${SECONDS} game seconds on a fresh profile and hands back
# the summary: the last line it printed. A run that does not end normally is a fatal error, with
# `exit note` added after its exit code.
function(autoplay_summary_line seed profile result)
  set(exit_note "${ARGN}")
  file(REMOVE_RECURSE ${profile})
  execute_process(
    COMMAND ${KALTOR} --headless --autoplay --seed ${seed} --profile ${profile} --clock 2026-12-23T12:00:00
            --seconds ${SECONDS}
    OUTPUT_VARIABLE out
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "kaltor --autoplay exited with ${rc}${exit_note}")
  endif()
  string(STRIP "${out}" out)
  string(REGEX MATCH "[^\n]*$" last "${out}")
  set(${result} "${last}" PARENT_SCOPE)
endfunction()

# Fails when the summary says the coins were below zero at any moment of the run.
function(autoplay_check_coins_never_negative line)
  string(JSON lowest GET "${line}" autoplay lowestCoins)
  if(lowest LESS 0)
    message(FATAL_ERROR "the coins went negative (${lowest}): ${line}")
  endif()
endfunction()
