#!/usr/bin/env bash
# Measures the windowed game without a display, on Mesa's software renderer restricted to two cores:
#   1. frames per second of a crowded fight under the game's main screen at the default window size
#      (kaltor_window_bench: 200 monsters, 300 blades, 100 pickups under the real main screen
#      template, coins counting up; and the same with the pickups' icons and counts, door prices
#      and room numbers in the world), and the main screen's logic time a frame when nothing changes;
#   2. time from process start to the first drawn frame of the real `kaltor` executable;
#   3. that run's peak memory (maximum resident set size).
# It installs nothing and writes only to a temporary folder.
#
# Usage: scripts/measure-window.sh [BUILD_DIR]   (default: build; needs KALTOR_BENCH=ON for 1)
#        RUNS=N for the number of start-up runs (default 5), BENCH_REPS=N for the number of times
#        each frame-rate scene is timed (default 3).

set -euo pipefail

build=${1:-build}
runs=${RUNS:-5}
cores=0,1
bench="$build/kaltor_window_bench"
game="$build/kaltor"

for tool in taskset /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "measure-window: $tool is missing (util-linux, time)" >&2; exit 2; }
done
[[ -x "$game" ]] || { echo "measure-window: $game not found; build the kaltor target first" >&2; exit 2; }

# llvmpipe starts one raster thread per core it sees; tell it how many it really has.
export LP_NUM_THREADS=2
export SDL_VIDEODRIVER=offscreen
unset DISPLAY WAYLAND_DISPLAY
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "cores: $cores (of $(nproc)), load average: $(cut -d' ' -f1-3 /proc/loadavg)"

if [[ -x "$bench" ]]; then
    # The machine may be shared: each scene is timed BENCH_REPS times (default 3) and the median
    # and the range are reported.
    reps=${BENCH_REPS:-3}
    taskset -c "$cores" "$bench" \
        --benchmark_filter='BM_(FightWithFullMainScreen|FightWithLabelsAndMainScreen|FightOnly|FullMainScreenOnly|EmptyFrame)/' \
        --benchmark_repetitions="$reps" 2>/dev/null | tee "$work/bench.txt" | grep '^BM_' | grep -v '_mean \|_stddev \|_cv ' || true
    for scene in FightWithFullMainScreen FightWithLabelsAndMainScreen; do
        # Lines are named BM_<scene>/<options>, the aggregates BM_<scene>/<options>_median and so on.
        runs_fps=$(grep "^BM_$scene/" "$work/bench.txt" | grep -v '_mean \|_median \|_stddev \|_cv ' |
            grep -o 'fps=[0-9.k]*' | cut -d= -f2 | tr '\n' ' ' || true)
        fps=$(grep "^BM_$scene/.*_median " "$work/bench.txt" | grep -o 'fps=[0-9.k]*' | cut -d= -f2 || true)
        cpu=$(grep "^BM_$scene/.*_median " "$work/bench.txt" | grep -o 'cpuMsPerFrame=[0-9.]*' | cut -d= -f2 || true)
        echo "$scene, 540x960: median ${fps:-?} frames/s (runs: ${runs_fps:-?}), ${cpu:-?} ms of CPU a frame (all threads)"
    done
    idle=$(grep "^BM_FullMainScreenOnly/.*_median " "$work/bench.txt" | grep -o 'logicUsPerFrame=[0-9.]*' | cut -d= -f2 || true)
    empty=$(grep "^BM_EmptyFrame/.*_median " "$work/bench.txt" | grep -o 'logicUsPerFrame=[0-9.]*' | cut -d= -f2 || true)
    echo "main screen alone, nothing changing: ${idle:-?} us of logic a frame (an empty scene: ${empty:-?} us)"
else
    echo "measure-window: $bench not found (configure with -DKALTOR_BENCH=ON); skipping the frame rate" >&2
fi

# The screenshot is written right after the first frame is drawn, so its time stamp marks that
# frame (plus the PNG encoding). A fresh profile each run: the first run of a player.
firsts=() totals=() peaks=()
for ((i = 1; i <= runs; i++)); do
    profile="$work/profile-$i"
    shot="$work/first-$i.png"
    start=$(date +%s.%N)
    taskset -c "$cores" /usr/bin/time -v -o "$work/time-$i.txt" \
        "$game" --profile "$profile" --seed 1 --screenshot "$shot" >/dev/null 2>"$work/log-$i.txt" || {
        echo "measure-window: kaltor failed:" >&2
        cat "$work/log-$i.txt" >&2
        exit 1
    }
    end=$(date +%s.%N)
    shot_time=$(date -r "$shot" +%s.%N)
    firsts+=("$(echo "($shot_time - $start) * 1000" | bc)")
    totals+=("$(echo "($end - $start) * 1000" | bc)")
    peaks+=("$(grep 'Maximum resident set size' "$work/time-$i.txt" | grep -o '[0-9]*$')")
done

median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
printf 'start to first drawn frame: median %.0f ms (runs: %s)\n' "$(median "${firsts[@]}")" \
    "$(printf '%.0f ' "${firsts[@]}")"
printf 'whole run (start, first frame, screenshot, exit): median %.0f ms\n' "$(median "${totals[@]}")"
printf 'peak memory (maximum resident set size): median %s MiB\n' \
    "$(echo "scale=1; $(median "${peaks[@]}") / 1024" | bc)"
