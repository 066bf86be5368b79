#!/usr/bin/python3
"""Prints what a first visit to the browser build transfers, gzip as any web server sends it and
with the Brotli copies the build wrote for servers that send those, and fails when the gzip
figure is over the budget. What the page loads is what index.html links and the
game's files it names; the service worker then keeps the rest of the site for offline visits."""
import gzip
import json
import os
import re
import sys

BUDGET = 6 * 1000 * 1000
PAGE = ["index.html", "page.css", "page.js", "storage.js", "icon.svg", "manifest.webmanifest",
        "sw.js"]


def main():
    site = sys.argv[1]
    with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
        page = f.read()
    build = json.loads(re.search(r'<script id="build" type="application/json">(.*?)</script>',
                                 page, re.S).group(1))
    total = 0
    brotli = 0
    parts = []
    for name in PAGE + list(build["files"].values()):
        with open(os.path.join(site, name), "rb") as f:
            raw = f.read()
        sent = len(gzip.compress(raw, compresslevel=6))
        packed = os.path.join(site, name + ".br")
        sent_br = os.path.getsize(packed) if os.path.isfile(packed) else sent
        total += sent
        brotli += sent_br
        parts.append(f"{name} {sent / 1000:.0f} kB ({sent_br / 1000:.0f})")
    print(f"web: first visit transfers {total / 1e6:.2f} MB gzipped, {brotli / 1e6:.2f} MB with "
          f"Brotli (budget {BUDGET / 1e6:.0f} MB): " + ", ".join(parts))
    if total > BUDGET:
        sys.exit("web: over the download budget")


if __name__ == "__main__":
    main()
