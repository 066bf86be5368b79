#!/usr/bin/python3
"""Cuts a font down to the characters the game can draw with it, for the browser download.

  subset_font.py IN OUT --texts Texts.csv [--strings-from SRC...]
      the text table's characters, ASCII, and the other characters the code's own strings
      hold (the replacement character it draws for bad bytes, a no-break space it writes)
  subset_font.py IN OUT --emoji-from SRC.cpp ...   the "emoji:..." pictures named in sources

Fails when the font lacks one of the emoji the sources name: the game would draw nothing there.
The game draws text with FreeType alone (no text shaper), which reads a font's outlines, its
metrics, its hinting and its kern table, never the OpenType layout tables: those are left out.
"""
import argparse
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

EMOJI = re.compile(rb'"emoji:((?:\\x[0-9A-Fa-f]{2}|[^"\\])+)"')
# A string literal, and the comments around literals (their quotes are not strings).
LITERAL = re.compile(rb'"((?:\\.|[^"\\\n])*)"|//[^\n]*|/\*.*?\*/', re.S)
ESCAPE = re.compile(rb"\\(x[0-9A-Fa-f]{2}|u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|.)", re.S)
LAYOUT_TABLES = ["GSUB", "GPOS", "GDEF", "BASE", "JSTF", "MATH"]


def unescape(literal):
    def one(match):
        e = match.group(1)
        if e[:1] == b"x":
            return bytes([int(e[1:], 16)])
        if e[:1] in (b"u", b"U"):
            return chr(int(e[1:], 16)).encode("utf-8")
        return e if e in (b'"', b"\\", b"'") else b""
    return ESCAPE.sub(one, literal).decode("utf-8", "replace")


def emoji_in(paths):
    found = set()
    for path in paths:
        with open(path, "rb") as f:
            for match in EMOJI.finditer(f.read()):
                found.add(unescape(match.group(1)))
    return found


def string_characters(paths):
    """The characters beyond ASCII that the code's string literals hold, emoji names aside."""
    found = set()
    for path in paths:
        with open(path, "rb") as f:
            for match in LITERAL.finditer(f.read()):
                literal = match.group(1)
                if literal is None or literal.startswith(b"emoji:"):
                    continue
                found |= {ord(c) for c in unescape(literal) if ord(c) >= 0xA0}
    return found


def text_characters(texts_path, sources):
    """Every character the game's texts and its own strings may put in a label."""
    with open(texts_path, encoding="utf-8") as f:
        codepoints = {ord(c) for c in f.read() if c >= " "}
    codepoints |= set(range(0x20, 0x7F))  # numbers, counts and log lines drawn from code
    return codepoints | string_characters(sources)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("font")
    parser.add_argument("out")
    parser.add_argument("--texts")
    parser.add_argument("--strings-from", nargs="+", default=[])
    parser.add_argument("--emoji-from", nargs="+", default=[])
    args = parser.parse_args()

    codepoints = text_characters(args.texts, args.strings_from) if args.texts else set()
    emoji = emoji_in(args.emoji_from)
    for e in emoji:
        codepoints |= {ord(c) for c in e}
    if args.emoji_from:
        cmap = TTFont(args.font, lazy=True).getBestCmap()
        missing = sorted(e for e in emoji if any(ord(c) not in cmap for c in e))
        if missing or not emoji:
            sys.exit(f"subset_font: {args.font} lacks {missing or 'every emoji'}")

    options = subset.Options()
    options.layout_features = []
    options.drop_tables += LAYOUT_TABLES
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = subset.load_font(args.font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=codepoints)
    subsetter.subset(font)
    subset.save_font(font, args.out, options)


if __name__ == "__main__":
    main()
