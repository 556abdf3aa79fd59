#!/usr/bin/env bash
# Each exit code of README.md's table on the real executable, and what a failed start leaves
# behind: one "kaltor:" line saying what to do, and no save folder.
set -u
kaltor="$1"
work=$(mktemp -d)
trap 'kill $holder 2>/dev/null; rm -rf "$work"' EXIT
holder=
fail() { echo "FAIL: $*"; exit 1; }
# CI has no display; a desktop running the tests must not open windows either.
unset DISPLAY WAYLAND_DISPLAY
# An offscreen window draws with Mesa's software driver, which keeps allocations for the life of the
# process and is unloaded without frames LeakSanitizer can name (as in backend_tests): windowed runs
# keep every sanitizer check but that one.
windowed() { ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$@"; }

: >"$work/file"
mkdir -p "$work/content-empty"
printf 'frames 1\nquit\n' >"$work/ok.kscript"

# Each case: the exit code, a pattern the one message must match, then the arguments. Each runs on a
# profile of its own ($work/profile), which a failed start must not make.
cases=(
    "1|no display to open the window on.*--headless.*--script or --screenshot|--seconds 1"
    "1|the script '/nonexistent' given with --script: No such file|--headless --script /nonexistent"
    "1|the script '/nonexistent' given with --script: No such file|--script /nonexistent"
    "1|the script '$work' given with --script is a folder|--headless --script $work"
    "1|the content folder given with --content ('$work/missing') does not exist; give a folder|--headless --content $work/missing --seconds 1"
    "1|the content folder given with --content ('$work/file') is no folder|--headless --content $work/file --seconds 1"
    "2|--window needs a size WIDTHxHEIGHT.*not '0x5'; see --help|--window 0x5"
    "2|--window needs a size WIDTHxHEIGHT.*not 'abc'; see --help|--window abc"
    "2|--window needs a size WIDTHxHEIGHT.*not '100000x100000'; see --help|--window=100000x100000"
    "2|--window needs a size WIDTHxHEIGHT.*not '720x1280x2'; see --help|--window 720x1280x2"
    "2|--window needs a size WIDTHxHEIGHT such as 720x1280; see --help|--window"
    "2|--fullscreen takes no value; see --help|--fullscreen=yes"
    "2|--clock needs a date-time.*not 'soon'; see --help|--headless --clock soon --seconds 1"
)
for c in "${cases[@]}"; do
    IFS='|' read -r expected pattern args <<<"$c"
    rm -rf "$work/profile"
    run=windowed
    [[ " $args " == *" --headless "* ]] && run=
    # shellcheck disable=SC2086 # the arguments are words
    $run "$kaltor" --profile "$work/profile" $args >/dev/null 2>"$work/err"
    rc=$?
    [ $rc -eq "$expected" ] || fail "'$args' gave exit code $rc, expected $expected: $(cat "$work/err")"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "'$args' printed more than one line: $(cat "$work/err")"
    grep -q "^kaltor: .*$pattern" "$work/err" || fail "'$args' said: $(cat "$work/err")"
    [ ! -e "$work/profile" ] || fail "'$args' made the save folder"
done

# The game's own content missing: its folder is named and what to do is said.
KALTOR_CONTENT="$work/missing" "$kaltor" --headless --profile "$work/profile" --seconds 1 2>"$work/err"; rc=$?
[ $rc -eq 1 ] || fail "missing built-in content gave exit code $rc, expected 1"
grep -q "^kaltor: error: the game's content folder ('$work/missing') does not exist; point KALTOR_CONTENT" "$work/err" ||
    fail "missing built-in content said: $(cat "$work/err")"
[ ! -e "$work/profile" ] || fail "missing built-in content made the save folder"

# A content folder that is there, even an empty one, is no failure.
"$kaltor" --headless --profile "$work/p0" --content "$work/content-empty" --seconds 1 >/dev/null 2>&1 ||
    fail "an empty --content folder was refused"

# A save folder that cannot be made (its parent is a file) or found (no HOME) is a failure, not a
# bad argument.
"$kaltor" --headless --profile "$work/file/profile" --seconds 1 2>"$work/err"; rc=$?
[ $rc -eq 1 ] || fail "a save folder under a file gave exit code $rc, expected 1: $(cat "$work/err")"
grep -q "^kaltor: " "$work/err" || fail "a save folder under a file said: $(cat "$work/err")"
env -u HOME -u XDG_DATA_HOME "$kaltor" --headless --seconds 1 2>"$work/err"; rc=$?
[ $rc -eq 1 ] || fail "no HOME gave exit code $rc, expected 1"
grep -q "^kaltor: error: no save folder.*set HOME, or pass --profile DIR" "$work/err" || fail "no HOME said: $(cat "$work/err")"

# 0: done; a script that reads well is done too, offscreen without a display.
"$kaltor" --headless --profile "$work/p1" --seconds 1 >/dev/null 2>&1 || fail "a headless second failed"
windowed "$kaltor" --profile "$work/p1" --script "$work/ok.kscript" >/dev/null 2>"$work/err" ||
    fail "an offscreen script run failed: $(cat "$work/err")"

# 2: a profile another game holds, told apart from every failure above.
"$kaltor" --headless --profile "$work/p2" --seconds 100000 >/dev/null 2>&1 &
holder=$!
for _ in $(seq 50); do [ -f "$work/p2/prefs.sqlite3" ] && break; sleep 0.1; done
"$kaltor" --headless --profile "$work/p2" --seconds 1 2>"$work/err"; rc=$?
[ $rc -eq 2 ] || fail "a profile in use gave exit code $rc, expected 2"
grep -q "^kaltor: .*already in use" "$work/err" || fail "a profile in use said: $(cat "$work/err")"
kill $holder 2>/dev/null
wait $holder 2>/dev/null

# Without a sound card SDL and ALSA have their own say; none of it reaches standard error, and the
# game's own line about it only with --verbose. ALSA is made to fail the same way on every machine
# by asking it for a card that is nowhere.
export SDL_AUDIODRIVER=alsa AUDIODEV=kaltor-no-such-card
windowed "$kaltor" --profile "$work/p3" --script "$work/ok.kscript" >/dev/null 2>"$work/err" ||
    fail "an offscreen run without sound failed: $(cat "$work/err")"
[ ! -s "$work/err" ] || fail "a run without sound printed: $(cat "$work/err")"
windowed "$kaltor" --verbose --profile "$work/p3" --script "$work/ok.kscript" >/dev/null 2>"$work/err" ||
    fail "a verbose offscreen run without sound failed: $(cat "$work/err")"
grep -v "^kaltor: " "$work/err" && fail "lines not the game's reached standard error"
[ "$(grep -c "sound" "$work/err")" -le 1 ] || fail "the missing sound was said more than once: $(cat "$work/err")"
echo "ok"
