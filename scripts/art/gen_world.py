#!/usr/bin/env python3
"""Writes the game-world sprites: mobs and the boss, projectiles, the swamp and the sky,
weather, effects, the game-scene HUD pieces and the heroes' swings and shots, into
content/sprites/{mobs,projectiles,world,effects,hud,attacks}/. Standard library only; run from anywhere:

    python3 scripts/art/gen_world.py            # sprites only
    python3 scripts/art/gen_world.py --sheet    # also rasterise docs/art/world_sheet.png

Conventions of the pictures written here:
- Mob frames (move_1, move_2, attack, hit) share one canvas per kind, face right and carry
  their pivot as `data-pivot` (the body's middle for fliers and spiders, the ground under the
  body for crawlers), so a mob never jumps between frames.
- Projectiles fly towards +x with the pivot in their middle.
- Everything is drawn at 100 px per world unit (`data-ppu`); full-screen pictures are
  1920 x 1080, the 19.2 x 10.8 unit screen.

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
import attacks  # noqa: E402
import boss  # noqa: E402
import effects  # noqa: E402
import hud  # noqa: E402
import mobs  # noqa: E402
import projectiles  # noqa: E402
import world  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "content", "sprites")
OWNED = ("mobs", "projectiles", "world", "effects", "hud", "attacks")

FRAMES = (("move_1", dict(phase=0, attack=False, hit=False)),
          ("move_2", dict(phase=1, attack=False, hit=False)),
          ("attack", dict(phase=0, attack=True, hit=False)),
          ("hit", dict(phase=0, attack=False, hit=True)))


def write(rel, doc):
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(doc.text())
    return rel


def mob_docs(name, entry, pal):
    w, h, px, py, draw = entry
    out = []
    for fname, pose in FRAMES:
        doc = Doc(w, h, pivot=(px / w, (h - py) / h))
        p = pal.flashed() if pose["hit"] else pal
        doc.add(g(draw(doc, pose, p), transform=tr(px, py)))
        out.append((f"mobs/{name}/{fname}.svg", doc))
    return out


def all_mobs():
    docs = []
    for name, entry in mobs.MOBS.items():
        docs += mob_docs(name, entry, mobs.PALETTES[name])
    docs += mob_docs("ForestBoss", (760, 500, 280, 490, boss.forest_boss), boss.PALETTE)
    docs.append(("mobs/SpiderSilk.svg", mobs.spider_silk()))
    return docs


def remove_stale():
    """Regeneration owns its own folders: SVGs there that it no longer writes are removed."""
    for sub in OWNED:
        base_dir = os.path.join(OUT, sub)
        if not os.path.isdir(base_dir):
            continue
        for base, _, files in os.walk(base_dir):
            for f in files:
                if f.endswith(".svg"):
                    os.remove(os.path.join(base, f))


def build_sheet(docs):
    """Rasterises the pictures just generated (from memory, so the sheet always matches this
    run) into one labelled sheet per folder, stacked into docs/art/world_sheet.png."""
    rsvg, montage = shutil.which("rsvg-convert"), shutil.which("montage")
    if not (rsvg and montage):
        print("contact sheet skipped: rsvg-convert and montage are needed", file=sys.stderr)
        return
    tmp = tempfile.mkdtemp(prefix="sg_world_sheet_")
    os.makedirs(os.path.join(ROOT, "docs", "art"), exist_ok=True)
    groups = {}
    for rel, doc in docs:
        groups.setdefault(rel.split("/")[0], []).append((rel, doc))
    pages = []
    for i, (grp, items) in enumerate(groups.items()):
        tiles = []
        for j, (rel, doc) in enumerate(items):
            dst = os.path.join(tmp, f"{i}_{j}.png")
            src = os.path.join(tmp, f"{i}_{j}.svg")
            with open(src, "w", encoding="utf-8") as f:
                f.write(doc.text())
            # Big pictures are shown smaller so one sheet holds everything.
            subprocess.run([rsvg, "-z", "1", "-o", dst, src], check=True)
            subprocess.run(["convert", dst, "-resize", "300x300>", dst], check=True)
            label = rel[len(grp) + 1:-4]
            tiles += ["-label", label, dst]
        page = os.path.join(tmp, f"page_{i}.png")
        cols = 4 if grp == "mobs" else 6
        subprocess.run([montage, *tiles, "-tile", f"{cols}x", "-geometry", "300x300>+6+6",
                        "-background", "#8fa58a", "-pointsize", "15", "-title", grp, page],
                       check=True)
        pages.append(page)
    out = os.path.join(ROOT, "docs", "art", "world_sheet.png")
    subprocess.run(["convert", *pages, "-background", "#8fa58a", "-gravity", "center",
                    "-append", "+repage", out], check=True)
    shutil.rmtree(tmp)
    print("wrote", os.path.relpath(out, ROOT))


def all_docs():
    return (all_mobs() + projectiles.all_projectiles() + world.all_world() +
            effects.all_effects() + hud.all_hud() + attacks.all_attacks())


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--sheet", action="store_true", help="also build docs/art/world_sheet.png")
    args = ap.parse_args()
    remove_stale()
    docs = all_docs()
    for rel, doc in docs:
        write(rel, doc)
    print(f"wrote {len(docs)} sprites to {os.path.relpath(OUT, ROOT)}")
    if args.sheet:
        build_sheet(docs)


if __name__ == "__main__":
    main()
