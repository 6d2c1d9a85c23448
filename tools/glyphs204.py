#!/usr/bin/env python3
"""Draws the list's glyph strip, glyphs204.png: ten 16 x 16 cells in one 160 x 16 row, 24 bits per
pixel, magenta where a glyph is transparent.

Cell 2 is the unchecked check box, cell 3 the checked one and cell 9 the header glyph of the check
column; the other cells stay empty. Run it from anywhere; it writes the file into src/ui/resources."""

import os
import struct
import zlib

CELL = 16
CELLS = 10

COLOURS = {
    ".": (255, 0, 255),  # transparent
    "B": (28, 81, 128),  # dark blue border of a check box
    "g": (226, 226, 226),  # light grey fill of a check box
    "t": (33, 64, 200),  # blue tick
    "K": (0, 0, 0),  # black border and cross
    "w": (255, 255, 255),  # white fill
}

UNCHECKED = [
    "................",
    ".BBBBBBBBBBBBB..",
    ".BgggggggggggB..",
    ".BgggggggggggB..",
    ".BgggggggggggB..",
    ".BgggggggggggB..",
    ".BgggggggggggB..",
    ".BgggggggggggB..",
    ".BgggggggggggB..",
    ".BgggggggggggB..",
    ".BgggggggggggB..",
    ".BgggggggggggB..",
    ".BgggggggggggB..",
    ".BBBBBBBBBBBBB..",
    "................",
    "................",
]

CHECKED = [
    "................",
    ".BBBBBBBBBBBBB..",
    ".BgggggggggggB..",
    ".BgggggggggggB..",
    ".BggggggggtggB..",
    ".BgggggggttggB..",
    ".BgtgggggttggB..",
    ".BgttgggtttggB..",
    ".BgtttgtttgggB..",
    ".BggtttttggggB..",
    ".BgggtttgggggB..",
    ".BggggtggggggB..",
    ".BgggggggggggB..",
    ".BBBBBBBBBBBBB..",
    "................",
    "................",
]

CROSS = [
    "................",
    ".KKKKKKKKKKKKK..",
    ".KwwwwwwwwwwwK..",
    ".KwwwwwwwwwwwK..",
    ".KwwKwwwwwKwwK..",
    ".KwwwKwwwKwwwK..",
    ".KwwwwKwKwwwwK..",
    ".KwwwwwKwwwwwK..",
    ".KwwwwKwKwwwwK..",
    ".KwwwKwwwKwwwK..",
    ".KwwKwwwwwKwwK..",
    ".KwwwwwwwwwwwK..",
    ".KwwwwwwwwwwwK..",
    ".KKKKKKKKKKKKK..",
    "................",
    "................",
]

EMPTY = ["." * CELL] * CELL

GLYPHS = {2: UNCHECKED, 3: CHECKED, 9: CROSS}


def strip_rows():
    cells = [GLYPHS.get(index, EMPTY) for index in range(CELLS)]
    for y in range(CELL):
        row = bytearray()
        for cell in cells:
            assert len(cell) == CELL and len(cell[y]) == CELL
            for symbol in cell[y]:
                row.extend(COLOURS[symbol])
        yield bytes(row)


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png_bytes(width, height, rows):
    # Filter type 0 before every row; 8 bits per channel, colour type 2 (RGB).
    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (
        b"\x89PNG\r\n\x1a\n"
        + png_chunk(b"IHDR", header)
        + png_chunk(b"IDAT", zlib.compress(raw, 9))
        + png_chunk(b"IEND", b"")
    )


def main():
    target = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "ui", "resources", "glyphs204.png")
    with open(target, "wb") as out:
        out.write(png_bytes(CELL * CELLS, CELL, strip_rows()))


if __name__ == "__main__":
    main()
