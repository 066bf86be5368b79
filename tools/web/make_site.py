#!/usr/bin/python3
"""Writes the browser build's folder from what the build made and the page's sources.

  make_site.py STAGE WEB TEXTS SITE

STAGE holds the linked game (game.js, game.wasm), the packed assets (game.data, game.data.js),
the assets that come after the menu (game.later.data, and game.later.json naming the files in
it) and the icons; WEB the page (web/); TEXTS the game's text table. SITE is written afresh:
- the game's files under names that carry a hash of their bytes (game.1a2b3c4d5e6f.wasm), so
  a server may keep them for good and no two versions ever share a name;
- index.html with the build's facts in it: its version, those names, the sizes the loading bar
  counts, and the page's texts in the game's eight languages (the rows page_* and title);
- manifest.webmanifest, named and described from the text table;
- sw.js, the service worker, with the SHA-256 of every other file of the folder: whatever the
  build puts in the folder is kept for offline visits, and nothing else;
- beside each file that compresses, NAME.br: its bytes compressed with Brotli at its best, for
  a server to send as they are to a browser that takes Brotli (tools/web/serve.py does, as do
  nginx's brotli_static and most hosts); they are the same files, so the worker does not list
  them.
The version is a hash over all of it, so any change to any file makes a new one.
"""
import concurrent.futures
import csv
import hashlib
import html
import json
import os
import shutil
import sys

import brotli

HASHED = ["game.js", "game.wasm", "game.data", "game.data.js", "game.later.data"]
FIRST = ["game.wasm", "game.data"]  # what the loading bar counts
# Fetched once the game runs: the files the menu does not need, put in place as they arrive.
LATER = "game.later.data"
PAGE = ["page.js", "page.css", "storage.js"]
ICONS = ["icon.svg", "icon-192.png", "icon-512.png", "icon-maskable-512.png",
         "apple-touch-icon.png", "screenshot-menu.png", "screenshot-game.png"]
TEXT_ROWS = ("page_", "title")
THEME = "#0f6562"  # the top of the splash
BACKGROUND = "#0c5358"  # its middle, behind the icon while the game loads
PRECOMPRESSED = ".br"
STORED = (".png",)  # already compressed: sent as they are


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def read_texts(path):
    with open(path, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    languages = rows[0][1:]
    texts = {r[0]: r[1:] for r in rows[1:] if r and r[0].startswith(TEXT_ROWS)}
    return languages, texts


def manifest(texts):
    name = texts["title"][0]
    return {
        "name": name,
        "short_name": name,
        "description": texts["page_description"][0],
        "lang": "en",
        "id": "./",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "portrait",
        "theme_color": THEME,
        "background_color": BACKGROUND,
        "categories": ["games"],
        "icons": [
            {"src": "icon-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any"},
            {"src": "icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any"},
            {"src": "icon-maskable-512.png", "sizes": "512x512", "type": "image/png",
             "purpose": "maskable"},
            {"src": "icon.svg", "sizes": "any", "type": "image/svg+xml", "purpose": "any"},
        ],
        "screenshots": [
            {"src": "screenshot-menu.png", "sizes": "540x960", "type": "image/png",
             "form_factor": "narrow", "label": texts["page_description"][0]},
            {"src": "screenshot-game.png", "sizes": "540x960", "type": "image/png",
             "form_factor": "narrow", "label": name},
        ],
    }


def noscript(languages, texts):
    lines = []
    for i, code in enumerate(languages):
        text = texts["page_noScript"][i]
        lines.append(f'<p lang="{code.lower()}">{html.escape(text)}</p>')
    return "\n".join(lines)


def main():
    stage, web, texts_path, site = sys.argv[1:5]
    languages, texts = read_texts(texts_path)
    if os.path.isdir(site):
        shutil.rmtree(site)
    os.makedirs(site)
    names, sizes = {}, {}
    for name in HASHED:
        with open(os.path.join(stage, name), "rb") as f:
            data = f.read()
        stem, _, ext = name.partition(".")
        served = f"{stem}.{sha256(data)[:12]}.{ext}"
        with open(os.path.join(site, served), "wb") as f:
            f.write(data)
        names[name] = served
        sizes[name] = len(data)
    for name in PAGE:
        shutil.copyfile(os.path.join(web, name), os.path.join(site, name))
    for name in ICONS:
        shutil.copyfile(os.path.join(stage, name), os.path.join(site, name))
    with open(os.path.join(site, "manifest.webmanifest"), "w", encoding="utf-8") as f:
        json.dump(manifest(texts), f, ensure_ascii=False, indent=1)

    # The version covers everything the page and the worker serve; index.html then names it.
    def digest_all():
        return {n: sha256(open(os.path.join(site, n), "rb").read())
                for n in sorted(os.listdir(site)) if n not in ("index.html", "sw.js")}
    contents = digest_all()
    with open(os.path.join(web, "index.html"), "rb") as f:
        template = sha256(f.read())
    version = sha256("".join(f"{n} {h}\n" for n, h in contents.items()).encode() +
                     template.encode())[:16]
    with open(os.path.join(stage, "game.later.json"), encoding="utf-8") as f:
        later = json.load(f)
    facts = {"version": version, "files": names, "sizes": sizes, "first": FIRST,
             "later": {"name": LATER, "files": later},
             "languages": languages, "texts": texts}
    preloads = "\n".join(
        [f'<link rel="preload" href="{names[n]}" as="fetch" crossorigin="anonymous">'
         for n in FIRST] +
        [f'<link rel="preload" href="{names[n]}" as="script">' for n in ("game.data.js", "game.js")])
    with open(os.path.join(web, "index.html"), encoding="utf-8") as f:
        page = f.read()
    page = (page.replace("@NAME@", html.escape(texts["title"][0]))
            .replace("@DESCRIPTION@", html.escape(texts["page_description"][0]))
            .replace("@PRELOADS@", preloads)
            .replace("@NOSCRIPT@", noscript(languages, texts))
            .replace("@BUILD@", json.dumps(facts, ensure_ascii=False).replace("</", "<\\/")))
    with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as f:
        f.write(page)
    contents["index.html"] = sha256(page.encode("utf-8"))
    worker = {"version": version, "files": contents, "hashed": list(names.values())}
    with open(os.path.join(web, "worker.js"), encoding="utf-8") as f:
        source = f.read()
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(f"const BUILD = {json.dumps(worker, indent=1)};\n\n{source}")
    precompress(site)
    print(f"web: version {version}, {len(contents)} files kept for offline visits")


def precompress(site):
    names = [n for n in sorted(os.listdir(site)) if not n.endswith(STORED)]

    def write(name):
        with open(os.path.join(site, name), "rb") as f:
            packed = brotli.compress(f.read(), quality=11)
        with open(os.path.join(site, name + PRECOMPRESSED), "wb") as f:
            f.write(packed)
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        list(pool.map(write, names))


if __name__ == "__main__":
    main()
