#!/usr/bin/python3
"""The browser build's cut fonts draw every character of the game's texts and of its own strings
that the whole fonts draw: a new text, or a string in the code, cannot lose its glyphs there.

  font_coverage.py TEXTS UI=CUT:WHOLE UI_BOLD=CUT:WHOLE FALLBACK=CUT:WHOLE
                   FALLBACK_BOLD=CUT:WHOLE -- SOURCES...

A label is drawn in the UI face unless the UI face lacks one of its characters; then all of it
is drawn in the fallback face (the platform's font library). So each character must be in the cut
UI face when the whole one has it, and otherwise in the cut fallback face when the whole one has
it; and every character of a text the fallback draws must be in the cut fallback face.
"""
import csv
import os
import sys

from fontTools.ttLib import TTFont

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "web"))
import subset_font  # noqa: E402


def cmaps(face):
    """The characters of one face's NAME=CUT:WHOLE argument, cut and whole."""
    cut, whole = face.split("=", 1)[1].split(":", 1)
    return set(TTFont(cut, lazy=True).getBestCmap()), set(TTFont(whole, lazy=True).getBestCmap())


def main():
    split = sys.argv.index("--")
    texts, faces, sources = sys.argv[1], sys.argv[2:split], sys.argv[split + 1:]
    (ui, ui_whole), (ui_bold, ui_bold_whole), (fb, fb_whole), (fb_bold, fb_bold_whole) = \
        map(cmaps, faces)
    with open(texts, encoding="utf-8", newline="") as f:
        cells = [cell for row in list(csv.reader(f))[1:] for cell in row[1:]]
    strings = [chr(c) for c in subset_font.string_characters(sources)]
    every = subset_font.text_characters(texts, sources)
    lost = []
    for style, cut, whole, fb_cut, fb_all in (("regular", ui, ui_whole, fb, fb_whole),
                                              ("bold", ui_bold, ui_bold_whole, fb_bold,
                                               fb_bold_whole)):
        for c in sorted(every):
            if (c in whole and c not in cut) or (c not in whole and c in fb_all and
                                                 c not in fb_cut):
                lost.append(f"{style} U+{c:04X} {chr(c)!r}")
        for text in cells + strings:
            if any(ord(c) not in whole for c in text if c.strip()):
                lost += [f"{style} U+{ord(c):04X} {c!r} in {text[:40]!r}" for c in text
                         if ord(c) in fb_all and ord(c) not in fb_cut]
    for line in lost:
        print("lost in the cut fonts:", line)
    print(f"{len(every)} characters of {len(cells)} texts and the code's strings checked")
    return 1 if lost else 0


if __name__ == "__main__":
    sys.exit(main())
