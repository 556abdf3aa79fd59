#!/usr/bin/env bash
# Takes screenshots of the world as a new player first sees it, without a display: at the start at
# home, then after walking with the stick towards each of home's six bridges (the doors of the inner
# rooms stop him there while they are locked) and towards the heal zone and the villagers.
#
# Usage: scripts/look-at-world.sh [BUILD_DIR] [OUT_DIR]   (defaults: build, ./world-shots)
# It plays on a fresh profile in a temporary folder and writes only the PNG files into OUT_DIR.

set -euo pipefail

build=${1:-build}
out=${2:-world-shots}
game="$build/kaltor"
[[ -x "$game" ]] || { echo "look-at-world: $game not found; build the kaltor target first" >&2; exit 2; }
mkdir -p "$out"

export SDL_VIDEODRIVER=offscreen
unset DISPLAY WAYLAND_DISPLAY
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

script="$work/look.kscript"
{
    echo "frames 2"
    echo "click PrivacyPanel/button_Clam"
    echo "wait 10"
    echo "screenshot $out/home-start.png"
    # The bridges leave home at 0, 60, ... 300 degrees from +z; the stick's x is world x.
    i=0
    for dir in "0 1" "0.866 0.5" "0.866 -0.5" "0 -1" "-0.866 -0.5" "-0.866 0.5"; do
        echo "stick $dir"
        echo "wait 4"
        echo "release"
        echo "screenshot $out/towards-bridge-$i.png"
        # Back to the middle of home.
        read -r dx dz <<<"$dir"
        echo "stick $(awk -v v="$dx" 'BEGIN{print -v}') $(awk -v v="$dz" 'BEGIN{print -v}')"
        echo "wait 4"
        echo "release"
        i=$((i + 1))
    done
    echo "stick -1 0"
    echo "wait 1.5"
    echo "release"
    echo "screenshot $out/heal-zone.png"
    echo "quit"
} >"$script"

"$game" --profile "$work/profile" --seed 1 --script "$script" >"$work/log.txt" 2>&1 || {
    echo "look-at-world: kaltor failed:" >&2
    cat "$work/log.txt" >&2
    exit 1
}
echo "look-at-world: screenshots in $out"
