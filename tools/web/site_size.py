#!/usr/bin/python3
"""Prints what a first visit to the browser build transfers, gzip as a web server sends it,
and fails when it is over the budget."""
import gzip
import os
import sys

BUDGET = 6 * 1000 * 1000
FIRST_VISIT = ["index.html", "page.css", "page.js", "game.data.js", "game.js", "game.wasm",
               "game.data", "icon.svg"]


def main():
    site = sys.argv[1]
    total = 0
    parts = []
    for name in FIRST_VISIT:
        with open(os.path.join(site, name), "rb") as f:
            raw = f.read()
        sent = len(gzip.compress(raw, compresslevel=6))
        total += sent
        parts.append(f"{name} {sent / 1000:.0f} kB")
    print(f"web: first visit transfers {total / 1e6:.2f} MB gzipped (budget {BUDGET / 1e6:.0f} MB): "
          + ", ".join(parts))
    if total > BUDGET:
        sys.exit("web: over the download budget")


if __name__ == "__main__":
    main()
