#!/bin/sh
# Regenerates docs/gallery/<Hero>.png: one headless screenshot per hero, two seconds into a run,
# in the middle of an up-right strike. Usage: scripts/gallery.sh [path/to/sporeguard]
# (default: build/src/app/sporeguard; build it first). Each hero gets a fresh data directory, so
# the pictures show what a new player sees, training arrows included.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/src/app/sporeguard}
out=$root/docs/gallery
if [ ! -x "$bin" ]; then
    echo "gallery: no sporeguard program at $bin (build it, or give its path)" >&2
    exit 1
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
for file in "$root"/content/heroes/*.json; do
    hero=$(basename "$file" .json)
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$bin" --headless --scene game --hero "$hero" \
        --frames 120 --demo-attack --width 1280 --height 720 \
        --screenshot "$out/$hero.png" --data-dir "$data/$hero" >/dev/null
    echo "$out/$hero.png"
done
