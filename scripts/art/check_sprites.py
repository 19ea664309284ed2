#!/usr/bin/env python3
"""Checks that every shipped sprite comes from the art scripts: runs all generators into a
scratch copy of scripts/art and compares the result with content/sprites, file by file and byte
by byte. Names every shipped picture no generator writes (a hand-made or left-over file), every
generated one that is missing, and every one that differs (a hand edit, or a script changed
without running it). Exit code 0 when they match, 1 otherwise.

    python3 scripts/art/check_sprites.py [--root DIR]
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def files(top):
    out = set()
    for base, _, names in os.walk(top):
        for name in names:
            out.add(os.path.relpath(os.path.join(base, name), top))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=os.path.normpath(os.path.join(HERE, "..", "..")),
                    help="the checkout whose content/sprites is checked")
    args = ap.parse_args()
    shipped_dir = os.path.join(args.root, "content", "sprites")
    scratch = tempfile.mkdtemp(prefix="sg_sprites_")
    try:
        shutil.copytree(os.path.join(args.root, "scripts", "art"),
                        os.path.join(scratch, "scripts", "art"),
                        ignore=shutil.ignore_patterns("__pycache__"))
        os.makedirs(os.path.join(scratch, "content", "sprites"))
        subprocess.run([sys.executable, os.path.join(scratch, "scripts", "art", "gen_all.py")],
                       check=True, stdout=subprocess.DEVNULL)
        made_dir = os.path.join(scratch, "content", "sprites")
        shipped, made = files(shipped_dir), files(made_dir)
        problems = [f"no generator writes content/sprites/{f}" for f in sorted(shipped - made)]
        problems += [f"generated but not shipped: content/sprites/{f}" for f in sorted(made - shipped)]
        for f in sorted(shipped & made):
            with open(os.path.join(shipped_dir, f), "rb") as a, open(os.path.join(made_dir, f), "rb") as b:
                if a.read() != b.read():
                    problems.append(f"differs from its generator's output: content/sprites/{f}")
    finally:
        shutil.rmtree(scratch)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} sprite problem(s); run python3 scripts/art/gen_all.py", file=sys.stderr)
        return 1
    print(f"all {len(shipped)} sprites match their generators")
    return 0


if __name__ == "__main__":
    sys.exit(main())
