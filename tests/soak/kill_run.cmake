# One profile, the game killed (SIGKILL, through execute_process's timeout) at a random moment a
# hundred times: in turns while the built-in player plays and while a script gives coins and pays
# doors. After every kill a normal run reads the whole store back, and:
# - the store opens and the run ends normally;
# - nothing goes backwards: the level and experience, the newest room, the coins paid into each room;
# - the coins in hand plus the coins paid into rooms never grow past what was given, in a run without
#   pickups (the door script gives 3000 and fights nothing: it plays in rooms with no monsters, since a
#   hero grown strong in the autoplay turns would otherwise kill what stands by a door and pick up
#   its coins).
# Arguments: KALTOR (the executable), WORKDIR, RUNS (kills, 100 by default), SCRIPTS (this folder),
# CONTENT (the game's content folder).
if(NOT RUNS)
  set(RUNS 100)
endif()
set(profile ${WORKDIR}/profile)
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
set(common --headless --profile ${profile} --clock 2026-12-23T12:00:00)

# The whole saved store as one JSON object, from a run that finishes normally.
function(read_store out)
  execute_process(COMMAND ${KALTOR} ${common} --script ${SCRIPTS}/kill_run_read.kscript
                  OUTPUT_VARIABLE printed ERROR_VARIABLE errors RESULT_VARIABLE rc TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "after kill ${kill} the store could not be read back (exit ${rc}):\n${errors}")
  endif()
  string(STRIP "${printed}" printed)
  string(REGEX REPLACE ".*\n" "" printed "${printed}")
  set(${out} "${printed}" PARENT_SCOPE)
endfunction()

function(saved_int store key default out)
  string(JSON value ERROR_VARIABLE missing GET "${store}" ${key})
  if(missing)
    set(value ${default})
  endif()
  set(${out} ${value} PARENT_SCOPE)
endfunction()

# Reads what the checks compare: level, experience, newest room, coins, the coins paid into each room
# (as a list in room order) and their sum.
function(progress_of store prefix)
  saved_int("${store}" Kaltor_PlayerLevel 0 level)
  saved_int("${store}" Kaltor_Experience 0 exp)
  saved_int("${store}" Kaltor_currentRoomID 1 newest)
  saved_int("${store}" Kaltor_Coin_Count 0 coins)
  set(paid "")
  set(paidSum 0)
  string(JSON rooms ERROR_VARIABLE missing GET "${store}" Kaltor_roomList)
  if(NOT missing)
    string(JSON count ERROR_VARIABLE bad LENGTH "${rooms}" roomDatas)
    if(bad)
      message(FATAL_ERROR "after kill ${kill} the saved room list does not read: ${rooms}")
    endif()
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON curry GET "${rooms}" roomDatas ${i} curry)
      list(APPEND paid ${curry})
      math(EXPR paidSum "${paidSum} + ${curry}")
    endforeach()
  endif()
  foreach(name level exp newest coins paid paidSum)
    set(${prefix}_${name} "${${name}}" PARENT_SCOPE)
  endforeach()
endfunction()

# The same rooms with nobody in them, laid over the content for the door runs.
file(READ ${CONTENT}/Data/RoomMessage.json rooms)
string(JSON roomCount LENGTH "${rooms}" roomMessages)
math(EXPR lastRoom "${roomCount} - 1")
foreach(i RANGE ${lastRoom})
  string(JSON rooms SET "${rooms}" roomMessages ${i} points "[]")
endforeach()
file(WRITE ${WORKDIR}/peaceful/Data/RoomMessage.json "${rooms}")

# A first full run agrees to the consent and opens the first rooms.
execute_process(COMMAND ${KALTOR} ${common} --seed 1 --autoplay --seconds 300
                OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE rc TIMEOUT 300)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the first run on the profile failed (exit ${rc}):\n${errors}")
endif()
set(kill 0)
read_store(store)
progress_of("${store}" before)

foreach(kill RANGE 1 ${RUNS})
  math(EXPR doors "${kill} % 2")
  string(RANDOM LENGTH 4 ALPHABET 0123456789 draw)
  if(doors)
    # The door script runs in well under 0.1 s headless: killed from its boot to its last payment.
    set(run --content ${WORKDIR}/peaceful --script ${SCRIPTS}/kill_run_doors.kscript)
    math(EXPR ms "10 + (1${draw} % 10000) * 70 / 10000")
  else()
    # Start-up, boot or a stretch of play.
    set(run --seed ${kill} --autoplay --seconds 100000)
    math(EXPR ms "150 + (1${draw} % 10000) * 1350 / 10000")
  endif()
  math(EXPR whole "${ms} / 1000")
  math(EXPR rest "${ms} % 1000 + 1000")
  string(SUBSTRING ${rest} 1 3 rest)
  set(seconds ${whole}.${rest})
  execute_process(COMMAND ${KALTOR} ${common} ${run} OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE rc
                  TIMEOUT ${seconds})
  read_store(store)
  progress_of("${store}" after)

  set(what "kill ${kill} (after ${seconds} s of the ${run})")
  if(after_level LESS before_level OR (after_level EQUAL before_level AND after_exp LESS before_exp))
    message(FATAL_ERROR "${what}: level and experience went back from ${before_level}/${before_exp} to ${after_level}/${after_exp}")
  endif()
  if(after_newest LESS before_newest)
    message(FATAL_ERROR "${what}: the newest room went back from ${before_newest} to ${after_newest}")
  endif()
  if(after_coins LESS 0)
    message(FATAL_ERROR "${what}: the coins are ${after_coins}")
  endif()
  list(LENGTH before_paid known)
  if(known GREATER 0)
    math(EXPR last "${known} - 1")
    foreach(i RANGE ${last})
      list(GET before_paid ${i} was)
      list(GET after_paid ${i} now)
      if(now LESS was)
        message(FATAL_ERROR "${what}: the coins paid into room position ${i} went back from ${was} to ${now}")
      endif()
    endforeach()
  endif()
  if(doors)
    math(EXPR most "${before_coins} + ${before_paidSum} + 3000")
    math(EXPR held "${after_coins} + ${after_paidSum}")
    if(held GREATER most)
      message(FATAL_ERROR "${what}: coins in hand and paid in grew to ${held} from ${before_coins} + ${before_paidSum} with 3000 given")
    endif()
  endif()
  foreach(name level exp newest coins paid paidSum)
    set(before_${name} "${after_${name}}")
  endforeach()
endforeach()
message(STATUS "${RUNS} kills on one profile: it opened every time and nothing went back; level ${before_level}, newest room ${before_newest}, ${before_coins} coins, ${before_paidSum} paid into rooms")
