#!/bin/sh
# Regenerates the pictures of docs/gallery: one headless screenshot per hero, six seconds into a
# new player's first run played by the bot (which closes the first-run tutorial window, so the
# hero shows) (<Hero>.png); a bot's run at night with the forest
# boss and its health bar (boss_night.png); a lost run's window with its score, best score and
# summary (lose_window.png); the skill tree and inventory pictures of the tree suite.
# The achievements and best-scores screens (achievements.png, best_scores.png). The menus: the
# main menu, the location choice, the language panel in Chinese, the shop's three sections and
# the pause window (main_menu.png, location_choice.png, language_panel_chinese.png,
# shop_heroes.png, shop_items.png, shop_gold.png, pause_window.png), drawn by the menu suite.
# Usage: scripts/gallery.sh [path/to/sporeguard]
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
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$bin" --headless --autoplay --seed 1 \
        --hero "$hero" --seconds 6 --width 1280 --height 720 \
        --screenshot "$out/$hero.png" --data-dir "$data/$hero" >/dev/null
    echo "$out/$hero.png"
done
# A seeded bot's first run: at 104 s of game time it is night and the boss is on the field.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$bin" --headless --autoplay --seed 12 --seconds 104 \
    --width 1280 --height 720 --screenshot "$out/boss_night.png" --data-dir "$data/boss" >/dev/null
echo "$out/boss_night.png"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$bin" --headless --autoplay --seed 3 \
    --width 1280 --height 720 --screenshot "$out/lose_window.png" --data-dir "$data/lose" >/dev/null
echo "$out/lose_window.png"
# The skill tree (levels 9 and 25, a full tree, a talent's panel), the inventory with a lifted
# card and a run with an active talent, drawn by the tree suite's gallery pictures.
tests=$(dirname "$bin")/../../tests/test_authoring_skill_tree
if [ -x "$tests" ]; then
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SG_GALLERY_DIR="$out" SG_GALLERY_SIZE=1280x720 \
        "$tests" --gtest_filter='GalleryShots.*' 2>/dev/null | grep "^$out"
fi
# The daily-rewards window with a claimable day, the first run's tutorial window and the
# no-network screen, drawn by the daily-rewards suite's gallery pictures.
tests=$(dirname "$bin")/../../tests/test_authoring_daily_rewards
if [ -x "$tests" ]; then
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SG_GALLERY_DIR="$out" SG_GALLERY_SIZE=1280x720 \
        "$tests" --gtest_filter='GalleryShots.*' 2>/dev/null | grep "^$out"
fi
# The achievements and best-scores screens over the main menu, drawn by the games suite.
tests=$(dirname "$bin")/../../tests/test_authoring_games
if [ -x "$tests" ]; then
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SG_GALLERY_DIR="$out" SG_GALLERY_SIZE=1280x720 \
        "$tests" --gtest_filter='GalleryShots.*' 2>/dev/null | grep "^$out"
fi
# The menus, drawn by the menu suite at 1920x1080 with their texts.
tests=$(dirname "$bin")/../../tests/test_authoring_menus
if [ -x "$tests" ]; then
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SG_SHOT_DIR="$out" \
        "$tests" --gtest_filter='MenuScenesTest.*' >/dev/null 2>&1
    for name in main_menu location_choice language_panel_chinese shop_heroes shop_items \
        shop_gold pause_window; do
        echo "$out/$name.png"
    done
fi
