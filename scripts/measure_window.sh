#!/bin/sh
# Measures the windowed game's frame time with a crowd of mobs under a virtual X display, as the
# game draws there by default (Xvfb's GL is Mesa's llvmpipe, so the game picks its own software
# rasteriser; SDL_RENDER_DRIVER is left alone), and prints one report line per window size.
#   scripts/measure_window.sh [build dir (build-rel)] [mobs (500)] [seconds (20)]
# Needs Xvfb (Debian package xvfb). Uses a scratch data directory, so no save is touched.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-rel}
mobs=${2:-500}
seconds=${3:-20}
game="$build/src/app/sporeguard"
[ -x "$game" ] || { echo "measure_window: no $game; build the sporeguard target first" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "measure_window: Xvfb is not installed (apt-get install xvfb)" >&2; exit 1; }

display=:${SG_XVFB_DISPLAY:-99}
data=$(mktemp -d)
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$data"' EXIT INT TERM
sleep 1
for size in 1280x720 1920x1080; do
    DISPLAY=$display SDL_AUDIODRIVER=dummy \
        "$game" --stress-mobs "$mobs" --seconds "$seconds" --width "${size%x*}" \
        --height "${size#*x}" --data-dir "$data" 2>/dev/null | grep '^frame report:'
done
