#!/usr/bin/env python3
"""Prints the code points of the game's emoji, comma-separated for hb-subset --unicodes.

Every string in the content library counts (the "emoji" pictures and any emoji inside a
text), past the Latin and punctuation blocks that DejaVu draws; the joiner and the
emoji variation selector come along, so that sequences keep their combined glyphs. A code
point the emoji font lacks costs nothing: hb-subset keeps only glyphs the font has.

    web/emoji_codepoints.py CONTENT_LIBRARY_DIR
"""
import json
import pathlib
import re
import sys

STRING = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
FIRST_PICTOGRAPH = 0x2190  # arrows onwards: symbols, dingbats, emoji


def code_points(folder):
    found = set()
    files = sorted(pathlib.Path(folder).rglob("*.json"))
    if not files:
        sys.exit(f"{folder}: no content files")
    for path in files:
        for line_no, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            for literal in STRING.findall(line):
                try:
                    text = json.loads(f'"{literal}"')
                except json.JSONDecodeError as e:
                    sys.exit(f"{path}:{line_no}: bad string: {e}")
                found.update(ord(c) for c in text if ord(c) >= FIRST_PICTOGRAPH)
    if found:
        found.update({0x200D, 0xFE0F})
    return sorted(found)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: emoji_codepoints.py CONTENT_LIBRARY_DIR")
    points = code_points(sys.argv[1])
    if not points:
        sys.exit(f"{sys.argv[1]}: no emoji found")
    print(",".join(f"U+{p:04X}" for p in points))
