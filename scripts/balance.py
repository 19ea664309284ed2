#!/usr/bin/python3
"""Plays the autoplay bot through many runs on one data directory per seed and shows how the
player's progress changes the runs: kills, hero level and the forest boss, run by run.

    scripts/balance.py                       # 30 runs for seeds 11, 12 and 13
    scripts/balance.py --runs 12 --seeds 5   # a quick look
    scripts/balance.py --content-dir /tmp/c  # try changed numbers without touching content/
    scripts/balance.py --screen 720x1280 --plot docs/balance_tall.png   # a tall phone

Each seed starts from an empty data directory, so its first run is a new player's first run
and every later run carries the levels, gold and statistics the earlier ones saved. The plot
goes to docs/balance.png (Debian's python3-matplotlib; scripts/setup installs it) and the
figures the designers check are printed as a table:

    - the median kills of the last ten runs against the first ten (the target is twice as many);
    - the first run in which the forest boss was beaten (the target is run 15 or earlier);
    - the first run that entered the swamp (the target is run 30 or earlier);
    - how long a new player's first run lasts (the target is under three minutes).

The exit code is 0 when every seed meets every target, 1 otherwise, 2 for a bad command line.
"""

import argparse
import concurrent.futures
import json
import os
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SWAMP = "Location02_Swamp"
FIRST_RUN_LIMIT = 180.0
BOSS_BY_RUN = 15
SWAMP_BY_RUN = 30


def play(binary, seed, runs, content_dir, data_dir, skill, screen):
    command = [binary, "--headless", "--autoplay", "--no-shop", "--seed", str(seed),
               "--runs", str(runs), "--data-dir", data_dir]
    if content_dir:
        command += ["--content-dir", content_dir]
    if skill:
        command += ["--bot-skill", skill]
    if screen:
        command += ["--width", str(screen[0]), "--height", str(screen[1])]
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
    done = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          text=True, check=False)
    if done.returncode != 0:
        sys.exit(f"balance: {' '.join(command)} failed with code {done.returncode}")
    return [json.loads(line) for line in done.stdout.splitlines() if line.startswith("{")]


def beat_boss(row, before):
    """The forest boss fell in this run, to any hand (the hero's blow, his ability or a bomb): the
    saved boss kills grew. `before` is the previous run's row (None for the first run)."""
    kills = row.get("total_boss_kills", 0)
    return kills > (before.get("total_boss_kills", 0) if before else 0)


def beaten_runs(rows):
    return [row for before, row in zip([None] + rows[:-1], rows) if beat_boss(row, before)]


def first_run(rows, test):
    return next((row["run"] for row in rows if test(row)), None)


def summarise(seed, rows):
    kills = [row["kills"] for row in rows]
    early = statistics.median(kills[:10]) if kills else 0
    late = statistics.median(kills[-10:]) if kills else 0
    return {
        "seed": seed,
        "runs": len(rows),
        "early": early,
        "late": late,
        "ratio": late / early if early else float("inf"),
        "boss_run": next((row["run"] for row in beaten_runs(rows)), None),
        "swamp_run": first_run(rows, lambda r: SWAMP in r.get("locations_entered", [])),
        "first_seconds": rows[0]["game_seconds"] if rows else 0,
        "last_level": rows[-1]["hero_level"] if rows else 0,
    }


def meets(s):
    return (s["ratio"] >= 2 and s["boss_run"] is not None and s["boss_run"] <= BOSS_BY_RUN and
            s["swamp_run"] is not None and s["swamp_run"] <= SWAMP_BY_RUN and
            s["first_seconds"] < FIRST_RUN_LIMIT)


def draw(results, path, title):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    figure, axes = plt.subplots(len(results), 1, figsize=(10, 3.2 * len(results)), squeeze=False,
                                sharex=True)
    for axis, (seed, rows) in zip(axes[:, 0], results):
        runs = [row["run"] for row in rows]
        axis.bar(runs, [row["kills"] for row in rows], color="#7fb069", label="kills")
        beaten = beaten_runs(rows)
        met = [row for row in rows if row["boss_announced"] and row not in beaten]
        axis.scatter([r["run"] for r in met], [r["kills"] + 4 for r in met], marker="v",
                     color="#d1495b", label="boss met", zorder=3)
        axis.scatter([r["run"] for r in beaten], [r["kills"] + 4 for r in beaten], marker="*",
                     s=120, color="#edae49", edgecolor="#6b4b16", label="boss beaten", zorder=3)
        swamp = [r for r in rows if SWAMP in r.get("locations_entered", [])]
        axis.scatter([r["run"] for r in swamp], [2] * len(swamp), marker="s", color="#3d5a80",
                     label="swamp entered", zorder=3)
        axis.set_ylabel("kills")
        axis.set_title(f"seed {seed}", loc="left", fontsize=10)
        levels = axis.twinx()
        levels.plot(runs, [row["hero_level"] for row in rows], color="#30638e", marker=".",
                    label="hero level")
        levels.set_ylabel("hero level after the run")
        levels.set_ylim(bottom=0)
        handles, labels = axis.get_legend_handles_labels()
        more, more_labels = levels.get_legend_handles_labels()
        axis.legend(handles + more, labels + more_labels, loc="upper left", fontsize=7, ncol=5,
                    framealpha=0.85)
        axis.set_ylim(0, max([row["kills"] for row in rows] + [10]) * 1.3)
    axes[-1, 0].set_xlabel("run")
    figure.suptitle(title)
    figure.tight_layout()
    figure.savefig(path, dpi=90)


def screen_size(text):
    try:
        width, height = (int(part) for part in text.lower().split("x"))
    except ValueError:
        raise argparse.ArgumentTypeError(f"{text!r} is not WIDTHxHEIGHT") from None
    if not (320 <= width <= 7680 and 240 <= height <= 4320):
        raise argparse.ArgumentTypeError(f"{text}: the game takes 320x240 to 7680x4320")
    return width, height


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "src", "app", "sporeguard"))
    parser.add_argument("--runs", type=int, default=30)
    parser.add_argument("--seeds", type=int, nargs="+", default=[11, 12, 13])
    parser.add_argument("--content-dir", default="")
    parser.add_argument("--bot-skill", default="", help="novice, average (default) or expert")
    parser.add_argument("--screen", type=screen_size, default=None, metavar="WxH",
                        help="the screen the bot plays on (1920x1080); 720x1280 is a tall phone")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1,
                        help="seeds played at the same time")
    parser.add_argument("--plot", default=os.path.join(ROOT, "docs", "balance.png"))
    parser.add_argument("--no-plot", action="store_true")
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        parser.error(f"{args.binary} is not built (cmake --build build)")

    # Each seed is its own program on its own data directory, so seeds can run side by side.
    with tempfile.TemporaryDirectory(prefix="sporeguard-balance-") as scratch:
        with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
            plays = [pool.submit(play, args.binary, seed, args.runs, args.content_dir,
                                 os.path.join(scratch, f"seed{seed}"), args.bot_skill,
                                 args.screen) for seed in args.seeds]
            results = [(seed, done.result()) for seed, done in zip(args.seeds, plays)]

    print("| seed | median kills, runs 1-10 | median kills, last 10 | ratio | boss first beaten "
          "| swamp first entered | first run | hero level |")
    print("|---|---|---|---|---|---|---|---|")
    summaries = [summarise(seed, rows) for seed, rows in results]
    for s in summaries:
        boss = f"run {s['boss_run']}" if s["boss_run"] else "never"
        swamp = f"run {s['swamp_run']}" if s["swamp_run"] else "never"
        print(f"| {s['seed']} | {s['early']:g} | {s['late']:g} | {s['ratio']:.2f}x | {boss} | "
              f"{swamp} | {s['first_seconds']:.0f} s | {s['last_level']} |")
    if not args.no_plot:
        skill = f", {args.bot_skill} bot" if args.bot_skill else ""
        screen = f", {args.screen[0]}x{args.screen[1]} screen" if args.screen else ""
        draw(results, args.plot, f"Autoplay over {args.runs} runs per seed{skill}{screen}")
        print(f"plot: {os.path.relpath(args.plot, os.getcwd())}")
    return 0 if all(meets(s) for s in summaries) else 1


if __name__ == "__main__":
    sys.exit(main())
