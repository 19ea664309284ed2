#!/usr/bin/env python3
"""Writes every SVG sprite of the game into content/sprites/ and the hero contact sheet into
docs/art/. Standard library only; run from anywhere:

    python3 scripts/art/gen_sprites.py            # sprites only
    python3 scripts/art/gen_sprites.py --sheet    # also rasterise docs/art/heroes_sheet.png

The contact sheet needs rsvg-convert and ImageMagick's montage; the sprites need neither.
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

# Hero pictures: every frame has the same canvas so the pivot (between the feet) never jumps.
HERO_W, HERO_H = 280, 240
HERO_FOOT_Y = 228
HERO_PIVOT = (0.5, (HERO_H - HERO_FOOT_Y) / HERO_H)

FRAMES = [
    ("idle", "down", "idle", 1),
    ("attack_right_down_start", "down", "start", 1),
    ("attack_right_down_end", "down", "end", 1),
    ("attack_right_up_start", "up", "start", 1),
    ("attack_right_up_end", "up", "end", 1),
]
LEFT_FRAMES = [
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
    pose = hero_body.make_pose(hero_body.weapon_kind(style), direction, phase)
    doc.add(g(hero_body.draw_hero(doc, style, pose, facing, true_side=facing < 0),
              transform=tr(HERO_W / 2, HERO_FOOT_Y)))
    return doc


def hero_files(name, style):
    written = []
    frames = FRAMES + (LEFT_FRAMES if style.get("own_left") else [])
    for fname, direction, phase, facing in frames:
        written.append(write(f"heroes/{name}/{fname}.svg",
                             hero_frame(style, direction, phase, facing)))
    written.append(write(f"heroes/{name}/portrait.svg", portraits.portrait(style)))
    return written


def remove_stale():
    """Regeneration owns content/sprites: SVGs it no longer writes are removed."""
    if not os.path.isdir(OUT):
        return
    for base, _, files in os.walk(OUT):
        for f in files:
            if f.endswith(".svg"):
                os.remove(os.path.join(base, f))


def build_sheet(hero_list):
    rsvg, montage = shutil.which("rsvg-convert"), shutil.which("montage")
    if not (rsvg and montage):
        print("contact sheet skipped: rsvg-convert and montage are needed", file=sys.stderr)
        return
    tmp = tempfile.mkdtemp(prefix="sg_sheet_")
    tiles = []
    names = [f for f, *_ in FRAMES] + [f for f, *_ in LEFT_FRAMES]
    for hero in hero_list:
        for f in names:
            src = os.path.join(OUT, "heroes", hero, f + ".svg")
            dst = os.path.join(tmp, f"{hero}_{f}.png")
            if os.path.exists(src):
                subprocess.run([rsvg, "-o", dst, src], check=True)
                label = hero if f == "idle" else f.replace("attack_", "").replace("_", " ")
            else:
                subprocess.run(["convert", "-size", f"{HERO_W}x{HERO_H}", "xc:none", dst],
                               check=True)
                label = "(mirrored)"
            tiles += ["-label", label, dst]
    os.makedirs(os.path.join(ROOT, "docs", "art"), exist_ok=True)
    out = os.path.join(ROOT, "docs", "art", "heroes_sheet.png")
    subprocess.run([montage, *tiles, "-tile", f"{len(names)}x", "-geometry", "+6+6",
                    "-background", "#cfe3c8", "-pointsize", "15", out], check=True)
    shutil.rmtree(tmp)
    print("wrote", os.path.relpath(out, ROOT))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--sheet", action="store_true", help="also build docs/art/heroes_sheet.png")
    ap.add_argument("--only", help="only heroes whose name contains this text (quick iteration)")
    args = ap.parse_args()

    if not args.only:
        remove_stale()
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
