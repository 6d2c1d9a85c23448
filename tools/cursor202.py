#!/usr/bin/env python3
"""Draws the list's column-divider cursor, cursor202.png: 32 x 32 pixels, 24 bits, a double bar
between a left and a right arrow, black outlined in white, with magenta where the cursor is
transparent. The hot spot is the middle of the gap between the bars, (15, 15); the list's code names
it.

Run it from anywhere; it writes the file into src/ui/resources. It shares the PNG writer of glyphs204.py."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from glyphs204 import png_bytes  # noqa: E402

SIZE = 32

COLOURS = {
    ".": (255, 0, 255),  # transparent
    "K": (0, 0, 0),  # black bars and arrows
    "w": (255, 255, 255),  # white outline
}

PICTURE = [
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "............wwwwwwww............",
    "............wKKwwKKw............",
    "............wKKwwKKw............",
    "............wKKwwKKw............",
    "............wKKwwKKw............",
    "......www...wKKwwKKw...www......",
    ".....wwKw...wKKwwKKw...wKww.....",
    "....wwKKw...wKKwwKKw...wKKww....",
    "...wwKKKw...wKKwwKKw...wKKKww...",
    "..wwKKKKwwwwwKKwwKKwwwwwKKKKww..",
    "..wKKKKKKKKKKKKwwKKKKKKKKKKKKw..",
    "..wKKKKKKKKKKKKwwKKKKKKKKKKKKw..",
    "..wwKKKKwwwwwKKwwKKwwwwwKKKKww..",
    "...wwKKKw...wKKwwKKw...wKKKww...",
    "....wwKKw...wKKwwKKw...wKKww....",
    ".....wwKw...wKKwwKKw...wKww.....",
    "......www...wKKwwKKw...www......",
    "............wKKwwKKw............",
    "............wKKwwKKw............",
    "............wKKwwKKw............",
    "............wKKwwKKw............",
    "............wwwwwwww............",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
]


def picture_rows():
    assert len(PICTURE) == SIZE
    for line in PICTURE:
        assert len(line) == SIZE
        row = bytearray()
        for symbol in line:
            row.extend(COLOURS[symbol])
        yield bytes(row)


def main():
    target = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "ui", "resources", "cursor202.png")
    with open(target, "wb") as out:
        out.write(png_bytes(SIZE, SIZE, picture_rows()))


if __name__ == "__main__":
    main()
