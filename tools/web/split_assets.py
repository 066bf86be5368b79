#!/usr/bin/python3
"""Splits the browser build's assets into what the splash needs and what may come after its first
frame: the menu's own art and sounds (in the splash's two seconds), then the game's music and the
game scene's art.

  split_assets.py ASSETS FIRST LATER_DATA LATER_INDEX SCENE:FILE...

ASSETS is the assets folder; FIRST is written afresh as a copy of it in which each FILE (paths
relative to ASSETS, in the order the page should receive them) holds only its first bytes: the
header the game reads at start (a sound's length, a picture's size), so nothing the game reads
before the file arrives differs. LATER_DATA holds the FILEs one after another, and LATER_INDEX
(JSON) names each with its place in it and the scene that waits for it (the first scene that
shows or plays it): [[path, start, end, scene], ...], paths as the game sees them.
"""
import json
import os
import shutil
import sys

HEAD_BYTES = 256  # a WAV's chunks before its samples, a BMP's headers


def main():
    assets, first, later_data, later_index = sys.argv[1:5]
    later = sys.argv[5:]
    if os.path.isdir(first):
        shutil.rmtree(first)
    shutil.copytree(assets, first)
    index = []
    at = 0
    with open(later_data, "wb") as out:
        for entry in later:
            scene, _, name = entry.partition(":")
            with open(os.path.join(assets, name), "rb") as f:
                data = f.read()
            out.write(data)
            index.append([f"/assets/{name}", at, at + len(data), scene])
            at += len(data)
            with open(os.path.join(first, name), "wb") as f:
                f.write(data[:HEAD_BYTES])
    with open(later_index, "w", encoding="utf-8") as f:
        json.dump(index, f)


if __name__ == "__main__":
    main()
