#!/usr/bin/python3
"""Writes the maskable version of the game's icon: the felt fills the whole square (a launcher
cuts its own shape out of it) and the tile sits inside the middle 80 %, the part every shape
keeps.

  maskable_svg.py ICON.svg OUT.svg
"""
import re
import sys

SIZE = 256
SCALE = 0.78  # the rotated tile's corners stay inside the safe circle (radius 40 % of the side)


def main():
    source = open(sys.argv[1], encoding="utf-8").read()
    defs = re.search(r"<defs>.*?</defs>", source, re.S).group(0)
    tile = re.search(r'<g transform="rotate\(.*</g>', source, re.S).group(0)
    c = SIZE / 2
    out = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
           f'viewBox="0 0 {SIZE} {SIZE}">\n{defs}\n'
           f'<rect width="{SIZE}" height="{SIZE}" fill="url(#felt)"/>\n'
           f'<g transform="translate({c} {c}) scale({SCALE}) translate({-c} {-c})">\n{tile}\n</g>\n'
           '</svg>\n')
    # The felt's gradient ran over the rounded square; it now runs over the whole side.
    out = out.replace('y1="8" x2="0" y2="248"', f'y1="0" x2="0" y2="{SIZE}"')
    open(sys.argv[2], "w", encoding="utf-8").write(out)


if __name__ == "__main__":
    main()
