#!/usr/bin/env bash
# The window's size and full screen as the real executable keeps them in a profile, seen in
# screenshots of offscreen windows (no display needed: a script without one renders offscreen).
set -u
kaltor="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
unset DISPLAY WAYLAND_DISPLAY
# Mesa's software driver keeps allocations for the life of the process and is unloaded without
# frames LeakSanitizer can name (as in backend_tests): these runs keep every other sanitizer check.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# Runs one frame on profile $1 with the options after it, shoots the window and prints the
# window's kept preferences; the picture's size goes to $work/size.
shoot() {
    local profile="$1"
    shift
    printf 'frames 1\nscreenshot %s\npref Kaltor_Desktop_Window_Width\npref Kaltor_Desktop_Window_Height\npref Kaltor_Desktop_Window_Fullscreen\nquit\n' \
        "$work/shot.png" >"$work/shoot.kscript"
    rm -f "$work/shot.png"
    "$kaltor" --profile "$profile" --seed 1 "$@" --script "$work/shoot.kscript" >"$work/out" 2>"$work/err" ||
        fail "an offscreen run with $* failed: $(cat "$work/err")"
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    od -An -tu1 -j16 -N8 "$work/shot.png" |
        awk '{ printf "%dx%d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }' >"$work/size"
}
size() { cat "$work/size"; }
kept() { grep -q "^$1 = $2 (int)" "$work/out" || fail "expected $1 = $2 kept, got: $(cat "$work/out")"; }

# With nothing kept an offscreen window has the size the screens were laid out in; nothing is kept.
shoot "$work/p"
[ "$(size)" = 540x960 ] || fail "a first offscreen window is $(size), expected 540x960"
grep -q "Kaltor_Desktop_Window_Width is not set" "$work/out" || fail "a size was kept unasked: $(cat "$work/out")"

# --window wins and is kept; the next run without it opens at the same size; landscape works too.
shoot "$work/p" --window 720x1280
[ "$(size)" = 720x1280 ] || fail "--window 720x1280 opened $(size)"
kept Kaltor_Desktop_Window_Width 720
kept Kaltor_Desktop_Window_Height 1280
shoot "$work/p"
[ "$(size)" = 720x1280 ] || fail "the kept size was not used: $(size)"
shoot "$work/p" --window=1280x720
[ "$(size)" = 1280x720 ] || fail "--window=1280x720 opened $(size)"

# Full screen is kept until a run asks for a window again.
shoot "$work/p" --fullscreen
kept Kaltor_Desktop_Window_Fullscreen 1
shoot "$work/p"
kept Kaltor_Desktop_Window_Fullscreen 1
shoot "$work/p" --window 600x800
kept Kaltor_Desktop_Window_Fullscreen 0
[ "$(size)" = 600x800 ] || fail "--window 600x800 after full screen opened $(size)"

# A kept size no window can have (an edited profile) is set aside, saying so.
printf 'pref Kaltor_Desktop_Window_Width = 5\nquit\n' | "$kaltor" --headless --profile "$work/p" --script - >/dev/null ||
    fail "the size could not be edited"
shoot "$work/p"
[ "$(size)" = 540x960 ] || fail "a kept width of 5 opened $(size)"
grep -q "^kaltor: warning: the window size kept in the profile (5 by 800)" "$work/err" ||
    fail "a broken kept size was not named: $(cat "$work/err")"
echo "ok"
