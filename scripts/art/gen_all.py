#!/usr/bin/env python3
"""Runs every sprite generator in scripts/art, in the order they depend on each other (the
T1000's liquid skin is a recolouring of its hero pictures, so the heroes come first):

    python3 scripts/art/gen_all.py

Which generator writes which folder is listed in docs/art/README.md.
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

GENERATORS = ["gen_sprites.py", "gen_world.py", "gen_items.py", "gen_menus.py", "gen_talents.py",
              "gen_abilities.py"]


def main():
    for name in GENERATORS:
        subprocess.run([sys.executable, os.path.join(HERE, name)], check=True)


if __name__ == "__main__":
    main()
