# The built-in player for a long stretch on a fresh profile (run in the sanitizer build, where any
# memory or undefined-behaviour fault ends the process): it must end normally, the coins must never
# have gone negative, the hero's position must be a finite point, and the pools and the scene must
# stay bounded.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
execute_process(
  COMMAND ${KALTOR} --headless --autoplay --seed 11 --profile ${WORKDIR}/profile --clock 2026-12-23T12:00:00
          --seconds ${SECONDS}
  OUTPUT_VARIABLE out
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the autoplay soak exited with ${rc} (a sanitizer report ends it so; see the log above)")
endif()
string(STRIP "${out}" out)
string(REGEX MATCH "[^\n]*$" line "${out}")
string(JSON time ERROR_VARIABLE err GET "${line}" time)
if(err OR time LESS ${SECONDS})
  message(FATAL_ERROR "the soak did not reach ${SECONDS} game seconds: ${line}")
endif()
string(JSON lowest GET "${line}" autoplay lowestCoins)
if(lowest LESS 0)
  message(FATAL_ERROR "the coins went negative (${lowest}): ${line}")
endif()
foreach(axis 0 1 2)
  string(JSON p GET "${line}" pos ${axis})
  if(NOT p MATCHES "^-?[0-9]+(\\.[0-9]+)?(e[-+]?[0-9]+)?$")
    message(FATAL_ERROR "the hero's position is not a finite point (${p}): ${line}")
  endif()
endforeach()
string(JSON pooled GET "${line}" pooled)
string(JSON objects GET "${line}" objects)
if(pooled GREATER ${MAX_POOLED} OR objects GREATER ${MAX_OBJECTS})
  message(FATAL_ERROR "the pools hold ${pooled} objects and the scene ${objects}; more than a long run should (${MAX_POOLED}, ${MAX_OBJECTS}): ${line}")
endif()
string(JSON kills GET "${line}" kills)
message(STATUS "soak of ${SECONDS} game seconds: ${kills} kills, pools ${pooled}, scene ${objects} objects")
