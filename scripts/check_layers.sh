#!/usr/bin/env bash
# The layer rules, checked on the sources: includes only go down the layers
# (platform <- game <- authoring <- app), and the game and authoring layers never include a
# backend library's header (SDL, curl, SQLite). Prints each offending include and fails.
set -uo pipefail
cd "$(dirname "$0")/.."

status=0
# Headers of a layer are included by their path from src/ ("authoring/...", "app/...") or, for
# the game layer, from src/game ("core/...", "units/...", ...).
game='"(game/)?(core|units|game_scene|data|items|services)/'
check() {  # folder, pattern of includes it must not have, what the rule is
  local hits
  hits=$(grep -rnE "^#include +($2)" "$1" --include='*.h' --include='*.cpp' || true)
  if [[ -n "$hits" ]]; then
    echo "$3:"
    echo "$hits"
    status=1
  fi
}
check src/platform "${game}|\"authoring/|\"app/" "the platform layer includes a higher layer"
check src/game "\"authoring/|\"app/" "the game layer includes a higher layer"
check src/authoring "\"app/" "the authoring layer includes the program"
check src/game "<SDL|\"SDL|<curl/|<sqlite3|\"platform/[a-z/]*(sdl|sqlite|curl)/" "the game layer includes a backend"
check src/authoring "<SDL|\"SDL|<curl/|<sqlite3|\"platform/[a-z/]*(sdl|sqlite|curl)/" "the authoring layer includes a backend"
[[ $status -eq 0 ]] && echo "layers: every include goes down"
exit $status
