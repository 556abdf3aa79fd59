#!/usr/bin/env bash
# The executable's exit codes and messages, as a script or a player meets them.
set -u
kaltor="$1"
work=$(mktemp -d)
trap 'kill $holder 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$kaltor" --bogus 2>"$work/err"; rc=$?
[ $rc -eq 2 ] || fail "unknown option gave exit code $rc, expected 2"
grep -q "unknown option '--bogus'" "$work/err" || fail "unknown option message: $(cat "$work/err")"

"$kaltor" --version | grep -q '^kaltor ' || fail "--version prints no version"
"$kaltor" --help | grep -q -- '--headless' || fail "--help does not list --headless"

# Help that cannot be written is a failure; a bad value points at --help; every message says whose it is.
"$kaltor" --help >/dev/full 2>"$work/errh"; rc=$?
[ $rc -eq 1 ] || fail "--help to a full disk gave exit code $rc, expected 1"
grep -q "^kaltor: could not write the help" "$work/errh" || fail "--help to a full disk: $(cat "$work/errh")"
"$kaltor" --seed abc 2>"$work/errs"; rc=$?
[ $rc -eq 2 ] || fail "--seed abc gave exit code $rc, expected 2"
grep -q "^kaltor: --seed needs a whole number.*see --help" "$work/errs" || fail "--seed abc: $(cat "$work/errs")"
# Informational lines only with --verbose.
"$kaltor" --headless --autoplay --profile "$work/pv" --seconds 20 >/dev/null 2>"$work/errq" || fail "a quiet autoplay run failed"
grep -q "login succeeded" "$work/errq" && fail "a run without --verbose printed: $(cat "$work/errq")"
"$kaltor" --headless --verbose --autoplay --profile "$work/pw" --seconds 20 >/dev/null 2>"$work/errv" || fail "a verbose run failed"
grep -q "^kaltor: store: desktop login succeeded" "$work/errv" || fail "--verbose did not print the login: $(cat "$work/errv")"

out=$("$kaltor" --headless --profile "$work/p1" --seconds 1) || fail "a headless run of one second failed"
echo "$out" | grep -q '"frames":60' || fail "one game second is not 60 frames: $out"

# A second game on the same profile is refused with exit code 2 and a message.
"$kaltor" --headless --profile "$work/p2" --seconds 100000 >/dev/null 2>&1 &
holder=$!
for _ in $(seq 50); do [ -f "$work/p2/prefs.sqlite3" ] && break; sleep 0.1; done
"$kaltor" --headless --profile "$work/p2" --seconds 1 2>"$work/err2"; rc=$?
[ $rc -eq 2 ] || fail "a profile in use gave exit code $rc, expected 2"
grep -q "already in use" "$work/err2" || fail "profile-in-use message: $(cat "$work/err2")"
kill $holder 2>/dev/null; wait $holder 2>/dev/null

# The refused game writes nothing. A running game keeps saving, so the lock is held here by flock,
# which takes the same lock a game takes, over a store that nothing else writes.
"$kaltor" --headless --profile "$work/p5" --seconds 1 >/dev/null || fail "a headless run of one second failed"
before=$(md5sum < "$work/p5/prefs.sqlite3")
flock --nonblock "$work/p5/kaltor.lock" "$kaltor" --headless --profile "$work/p5" --seconds 1 2>"$work/err5"; rc=$?
[ $rc -eq 2 ] || fail "a profile locked by another process gave exit code $rc, expected 2"
[ "$(md5sum < "$work/p5/prefs.sqlite3")" = "$before" ] || fail "the refused game changed the store"

# Without a display the windowed game says so and suggests --headless.
env -u DISPLAY -u WAYLAND_DISPLAY "$kaltor" --profile "$work/p3" --seconds 1 2>"$work/err3"; rc=$?
[ $rc -ne 0 ] || fail "no display should not be a success"
grep -q -- "--headless" "$work/err3" || fail "no-display message does not suggest --headless: $(cat "$work/err3")"
# A script error names the line and exits 1; a failed expect too; quit ends with 0.
printf 'frames 2\nwiat\n' | "$kaltor" --headless --profile "$work/p4" --script - 2>"$work/err4"; rc=$?
[ $rc -eq 1 ] || fail "a bad script line gave exit code $rc, expected 1"
grep -q "stdin:2: unknown command 'wiat'" "$work/err4" || fail "bad script line message: $(cat "$work/err4")"
printf 'expect coins == 5\n' | "$kaltor" --headless --profile "$work/p4" --script - 2>/dev/null; rc=$?
[ $rc -eq 1 ] || fail "a failed expect gave exit code $rc, expected 1"
printf 'quit\nwiat\n' | "$kaltor" --headless --profile "$work/p4" --script -; rc=$?
[ $rc -eq 0 ] || fail "quit gave exit code $rc, expected 0"
echo "ok"
