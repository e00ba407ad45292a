#!/usr/bin/env python3
"""Damages every file of a copy of the installation in turn and starts the game on it.

Usage: scripts/damage_every_installed_file.py [program folder] [--jobs N] [--only cut,empty,byte,folder,fifo]
       [--player-files FOLDER]

The program folder (default build/) holds tarvelo, app.ini, data/ and manifest.txt. For every file the
list names (and the list itself), each damage in turn: cut to half, emptied, one byte changed, replaced by
a folder, replaced by a FIFO. Each start runs headless (TARVELO_VIDEO=null TARVELO_AUDIO=null) on a scratch
XDG_DATA_HOME holding a profile store and a save (from --player-files, else small stand-ins) and must
end with a non-zero status, name the file on stderr and leave the player files byte-identical. The
copy is made of hard links; a damaged file replaces its link, so the program folder stays whole.
Prints the counts and every failure; exits 1 when any case failed. Run by hand, not by the tests.
"""
import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

DAMAGES = ["cut", "empty", "byte", "folder", "fifo"]


def listed_files(folder):
    paths = ["manifest.txt"]
    with open(os.path.join(folder, "manifest.txt"), encoding="utf-8") as f:
        lines = f.read().split("\n")
    for line in lines[1:]:
        if not line or line.startswith("end "):
            continue
        paths.append(line.split(" ", 2)[2])
    return paths


def make_copy(source, target):
    os.makedirs(target)
    for name in ["tarvelo", "app.ini", "manifest.txt"]:
        os.link(os.path.join(source, name), os.path.join(target, name))
    shutil.copytree(os.path.join(source, "data"), os.path.join(target, "data"), copy_function=os.link)


def damage(path, kind):
    """Puts the damaged file in place of the link; False when the damage changes nothing."""
    with open(path, "rb") as f:
        data = f.read()
    os.remove(path)
    if kind == "cut":
        new = data[: len(data) // 2]
    elif kind == "empty":
        new = b""
    elif kind == "byte":
        if not data:
            new = b"x"
        else:
            at = len(data) // 2
            new = data[:at] + bytes([data[at] ^ 0x20]) + data[at + 1:]
    elif kind == "folder":
        os.mkdir(path)
        return True
    else:
        os.mkfifo(path)
        return True
    with open(path, "wb") as f:
        f.write(new)
    return new != data


def restore(source_path, path):
    if os.path.isdir(path) and not os.path.islink(path):
        os.rmdir(path)
    elif os.path.lexists(path):
        os.remove(path)
    os.link(source_path, path)


def snapshot(folder):
    files = {}
    for root, _, names in os.walk(folder):
        for n in names:
            p = os.path.join(root, n)
            if n in ("users.xml", "1.xml"):
                with open(p, "rb") as f:
                    files[os.path.relpath(p, folder)] = f.read()
    return files


def run_worker(source, work, cases, player_files):
    game = os.path.join(work, "game")
    make_copy(source, game)
    storage = os.path.join(work, "xdg", "Zeltworks", "Tarvelo")
    results = []
    for rel, kind in cases:
        path = os.path.join(game, rel)
        shutil.rmtree(os.path.join(work, "xdg"), ignore_errors=True)
        os.makedirs(storage)
        for name in ("users.xml", "1.xml"):
            shutil.copyfile(os.path.join(player_files, name), os.path.join(storage, name))
        before = snapshot(storage)
        if not damage(path, kind):
            restore(os.path.join(source, rel), path)
            results.append((rel, kind, "unchanged", ""))
            continue
        env = dict(os.environ, TARVELO_VIDEO="null", TARVELO_AUDIO="null", TARVELO_EXIT_AFTER_SECONDS="1",
                   XDG_DATA_HOME=os.path.join(work, "xdg"))
        try:
            run = subprocess.run([os.path.join(game, "tarvelo")], cwd="/", env=env, capture_output=True,
                                 timeout=60, text=True, errors="replace")
            status, err = run.returncode, run.stderr
        except subprocess.TimeoutExpired:
            status, err = None, "timed out (a hang)"
        restore(os.path.join(source, rel), path)
        problems = []
        if status is None or status == 0:
            problems.append("status %s" % status)
        if path not in err:
            problems.append("file not named")
        if snapshot(storage) != before:
            problems.append("player files changed")
        results.append((rel, kind, "failed" if problems else "stopped", "; ".join(problems) + " " + err[-300:]))
    return results


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder", nargs="?", default="build")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--only", default=",".join(DAMAGES))
    parser.add_argument("--player-files", default="")
    args = parser.parse_args()
    source = os.path.abspath(args.folder)
    kinds = args.only.split(",")
    paths = listed_files(source)
    cases = [(p, k) for p in paths for k in kinds]
    with tempfile.TemporaryDirectory(prefix="tarvelo-damage-") as scratch:
        player_files = args.player_files
        if not player_files:
            player_files = os.path.join(scratch, "player")
            os.makedirs(player_files)
            with open(os.path.join(player_files, "users.xml"), "w") as f:
                f.write("users.xml: a refused start never reads it\n")
            with open(os.path.join(player_files, "1.xml"), "w") as f:
                f.write("1.xml: a refused start never reads it\n")
        shares = [cases[i:: args.jobs] for i in range(args.jobs)]
        results = []
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            futures = [pool.submit(run_worker, source, os.path.join(scratch, "w%d" % i), share,
                                   os.path.abspath(player_files)) for i, share in enumerate(shares)]
            for f in futures:
                results.extend(f.result())
    counts = {}
    for rel, kind, outcome, _ in results:
        counts.setdefault(kind, {}).setdefault(outcome, 0)
        counts[kind][outcome] += 1
    print("%d files listed (with the list itself), %d starts" % (len(paths), len(results)))
    for kind in kinds:
        print("  %-7s %s" % (kind, ", ".join("%s %d" % kv for kv in sorted(counts.get(kind, {}).items()))))
    failed = [r for r in results if r[2] == "failed"]
    for rel, kind, _, detail in failed:
        print("FAILED %s %s: %s" % (kind, rel, detail.strip().replace("\n", " | ")))
    for rel, kind, outcome, _ in results:
        if outcome == "unchanged":
            print("not damaged (the damage changes nothing): %s %s" % (kind, rel))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
