#!/usr/bin/python3
"""Cuts a font down to the characters the game can draw with it, for the browser download.

  subset_font.py IN OUT --texts Texts.csv          the text table's characters, plus ASCII
  subset_font.py IN OUT --emoji-from SRC.cpp ...   the "emoji:..." pictures named in sources

Fails when the font lacks one of the emoji the sources name: the game would draw nothing there.
"""
import argparse
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

EMOJI = re.compile(rb'"emoji:((?:\\x[0-9A-Fa-f]{2}|[^"\\])+)"')


def emoji_in(paths):
    found = set()
    for path in paths:
        with open(path, "rb") as f:
            for match in EMOJI.finditer(f.read()):
                raw = re.sub(rb"\\x([0-9A-Fa-f]{2})", lambda m: bytes([int(m.group(1), 16)]),
                             match.group(1))
                found.add(raw.decode("utf-8"))
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("font")
    parser.add_argument("out")
    parser.add_argument("--texts")
    parser.add_argument("--emoji-from", nargs="+", default=[])
    args = parser.parse_args()

    codepoints = set()
    if args.texts:
        with open(args.texts, encoding="utf-8") as f:
            codepoints |= {ord(c) for c in f.read() if c >= " "}
        codepoints |= set(range(0x20, 0x7F))  # numbers, counts and log lines drawn from code
    emoji = emoji_in(args.emoji_from)
    for e in emoji:
        codepoints |= {ord(c) for c in e}
    if args.emoji_from:
        cmap = TTFont(args.font, lazy=True).getBestCmap()
        missing = sorted(e for e in emoji if any(ord(c) not in cmap for c in e))
        if missing or not emoji:
            sys.exit(f"subset_font: {args.font} lacks {missing or 'every emoji'}")

    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = subset.load_font(args.font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=codepoints)
    subsetter.subset(font)
    subset.save_font(font, args.out, options)


if __name__ == "__main__":
    main()
