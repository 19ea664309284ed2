#!/usr/bin/env bash
# Checks that a change leaves the game's behaviour alone: plays the same autoplay seeds with the
# program of a reference commit and with the working tree's program, and compares their JSON
# lines byte for byte apart from wall_ms.
#
#   scripts/autoplay_diff.sh [REF] [BUILD_DIR]
#
# REF defaults to the last merge base with main (what the branch last took from the trunk), so
# balance changes landed by others meanwhile do not show up as differences. The reference is
# exported with git archive into build-ref/<commit>/ and built there once (only the program, no
# tests); BUILD_DIR (default build) holds the working tree's program, built first.
# Environment: SEEDS (default "1 2 3 4 5"), RUNS per seed (default 2, so progress carried over
# from the first run is compared too).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
ref=${1:-$(git merge-base HEAD main)}
build=${2:-build}
seeds=${SEEDS:-"1 2 3 4 5"}
runs=${RUNS:-2}
commit=$(git rev-parse --short "$ref")
refdir="$root/build-ref/$commit"
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-/work}

if [[ ! -x "$refdir/build/src/app/sporeguard" ]]; then
  echo "building the reference program of $commit in $refdir" >&2
  # One reference at a time: earlier ones are a gigabyte each.
  rm -rf "$root/build-ref"
  mkdir -p "$refdir/src"
  git archive "$ref" | tar -x -C "$refdir/src"
  cmake -S "$refdir/src" -B "$refdir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSG_BUILD_TESTS=OFF -DSG_BUILD_BENCH=OFF >/dev/null
  cmake --build "$refdir/build" -j4 --target sporeguard >/dev/null
fi
cmake --build "$build" -j4 --target sporeguard >/dev/null

play() {  # program content-dir seed
  local data
  data=$(mktemp -d)
  SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$1" --headless --autoplay --seed "$3" \
    --runs "$runs" --data-dir "$data" --content-dir "$2" 2>/dev/null |
    sed -E 's/,"wall_ms":[0-9.eE+-]+//'
  rm -rf "$data"
}

status=0
for seed in $seeds; do
  before=$(play "$refdir/build/src/app/sporeguard" "$refdir/src/content" "$seed")
  after=$(play "$root/$build/src/app/sporeguard" "$root/content" "$seed")
  if [[ "$before" == "$after" ]]; then
    echo "seed $seed: same"
  else
    echo "seed $seed: DIFFERENT"
    diff <(echo "$before") <(echo "$after") || true
    status=1
  fi
done
exit $status
