#!/usr/bin/env python3
"""Writes the hero, background and interface sprites into content/sprites/{heroes,backgrounds,ui}
and the hero contact sheet into docs/art/. Standard library only; run from anywhere:

    python3 scripts/art/gen_sprites.py            # sprites only
    python3 scripts/art/gen_sprites.py --sheet    # also rasterise docs/art/heroes_sheet.png
    python3 scripts/art/gen_sprites.py --only Mush   # just the matching heroes, quickly

Sizes, pivots and how the pictures fit together are described in docs/art/README.md.

Other generators write into the same folders (gen_talents.py into ui/skill_tree, gen_menus.py
the tutorial and no-network pieces of ui/, gen_abilities.py the T1000's liquid skin under
heroes/), so this one deletes nothing. A picture whose code is removed is deleted by hand;
scripts/art/check_sprites.py names any shipped file that no generator writes.

The contact sheet needs ImageMagick's montage and either a C compiler with SDL2_image (the
game's own SVG loader, preferred) or rsvg-convert; the sprites need none of these.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from svgkit import Doc, g, tr  # noqa: E402
import hero_body  # noqa: E402
import heroes  # noqa: E402
import portraits  # noqa: E402
import scenes  # noqa: E402
import ui  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "content", "sprites")

# Hero pictures. Every frame of every hero has the same 340 x 300 px canvas (3.4 x 3 world
# units at 100 px per unit) with the pivot on the ground between the feet, 33 px above the
# bottom edge and centred across, so swapping pictures never makes the hero jump. The body is
# about 180 px wide and 230 px tall; the rest of the canvas is room for weapons and strike arcs.
HERO_W, HERO_H = 340, 300
HERO_FOOT_Y = 267  # 33 px above the bottom: the pivot 0.11 is exact
HERO_PIVOT = (0.5, (HERO_H - HERO_FOOT_Y) / HERO_H)

# (file name, direction, phase, facing). Every hero gets all nine pictures: the left-facing
# ones are drawn for the left (the hero turns round, the light still comes from the top left
# and one-sided details stay on their side), so the engine never has to mirror a hero. A hero
# whose left attacks use another weapon (DocMushbrown, Mushriple) gets it in these pictures.
# If a skin ever lacks its left pictures, the game falls back to the right ones flipped.
FRAMES = [
    ("idle", "down", "idle", 1),
    ("attack_right_down_start", "down", "start", 1),
    ("attack_right_down_end", "down", "end", 1),
    ("attack_right_up_start", "up", "start", 1),
    ("attack_right_up_end", "up", "end", 1),
    ("attack_left_down_start", "down", "start", -1),
    ("attack_left_down_end", "down", "end", -1),
    ("attack_left_up_start", "up", "start", -1),
    ("attack_left_up_end", "up", "end", -1),
]


def write(rel, doc):
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(doc.text())
    return rel


def hero_frame(style, direction, phase, facing):
    doc = Doc(HERO_W, HERO_H, pivot=HERO_PIVOT)
    weapon = style["weapon"] if phase == "idle" else hero_body.weapon_for(style, direction, facing)
    pose = hero_body.make_pose(weapon[0], direction, phase)
    pose["weapon"] = weapon
    doc.add(g(hero_body.draw_hero(doc, style, pose, facing, true_side=facing < 0),
              transform=tr(HERO_W / 2, HERO_FOOT_Y)))
    return doc


def hero_files(name, style):
    written = []
    for fname, direction, phase, facing in FRAMES:
        written.append(write(f"heroes/{name}/{fname}.svg",
                             hero_frame(style, direction, phase, facing)))
    written.append(write(f"heroes/{name}/portrait.svg", portraits.portrait(style)))
    return written


def rasteriser(tmp):
    """A command that turns an SVG into a PNG: preferably the game's own SVG loader
    (nanosvg_render.c, built here against SDL_image) so the sheet shows exactly what the game
    draws, else rsvg-convert."""
    cc, pkg = shutil.which("cc") or shutil.which("gcc"), shutil.which("pkg-config")
    if cc and pkg:
        flags = subprocess.run([pkg, "--cflags", "--libs", "SDL2_image"], capture_output=True,
                               text=True)
        exe = os.path.join(tmp, "nanosvg_render")
        if flags.returncode == 0 and subprocess.run(
                [cc, "-O2", "-o", exe, os.path.join(HERE, "nanosvg_render.c"),
                 *flags.stdout.split()]).returncode == 0:
            return lambda src, dst: [exe, src, dst]
    rsvg = shutil.which("rsvg-convert")
    if rsvg:
        return lambda src, dst: [rsvg, "-o", dst, src]
    return None


def build_sheet(hero_list):
    montage = shutil.which("montage")
    tmp = tempfile.mkdtemp(prefix="sg_sheet_")
    render = rasteriser(tmp) if montage else None
    if not render:
        print("contact sheet skipped: needs ImageMagick's montage and either a C compiler with "
              "SDL2_image or rsvg-convert", file=sys.stderr)
        shutil.rmtree(tmp)
        return
    tiles = []
    names = [f for f, *_ in FRAMES] + ["portrait"]
    for hero in hero_list:
        for f in names:
            src = os.path.join(OUT, "heroes", hero, f + ".svg")
            dst = os.path.join(tmp, f"{hero}_{f}.png")
            subprocess.run(render(src, dst), check=True)
            label = hero if f == "idle" else f.replace("attack_", "").replace("_", " ")
            tiles += ["-label", label, dst]
    os.makedirs(os.path.join(ROOT, "docs", "art"), exist_ok=True)
    out = os.path.join(ROOT, "docs", "art", "heroes_sheet.png")
    tile = f"{HERO_W // 2}x{HERO_H // 2}+3+3"
    subprocess.run([montage, *tiles, "-tile", f"{len(names)}x", "-geometry", tile,
                    "-background", "#cfe3c8", "-pointsize", "14", "-depth", "8",
                    "-define", "png:compression-level=9", out], check=True)
    shutil.rmtree(tmp)
    print("wrote", os.path.relpath(out, ROOT))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--sheet", action="store_true", help="also build docs/art/heroes_sheet.png")
    ap.add_argument("--only", help="only heroes whose name contains this text (quick iteration)")
    args = ap.parse_args()

    written = []
    for name, style in heroes.HEROES.items():
        if args.only and args.only not in name:
            continue
        written += hero_files(name, style)
    if not args.only:
        written.append(write("heroes/ground_spot.svg", ui.ground_spot()))
        for rel, doc in scenes.all_scenes() + ui.all_ui():
            written.append(write(rel, doc))
    print(f"wrote {len(written)} sprites to {os.path.relpath(OUT, ROOT)}")
    if args.sheet:
        build_sheet([n for n in heroes.HEROES if not args.only or args.only in n])


if __name__ == "__main__":
    main()
