#!/usr/bin/env python3
"""Draws the installer's side picture (the suite's white "Z" between two arrows
on a blue band darkening downwards, above a tray it drops into) and writes it as
a 24-bit Windows .bmp.

Usage: make_bitmap.py OUTPUT.bmp
"""
import struct
import sys

WIDTH, HEIGHT = 72, 128


def colour(x, y):
    """(r, g, b) of the pixel at x, y (from the top left)."""
    t = y / (HEIGHT - 1)
    background = (int(40 - 25 * t), int(100 - 60 * t), int(200 - 90 * t))
    white = (255, 255, 255)
    # The Z in a 40x40 box, as on the program icon.
    u, v = (x - 16) * 32 / 40, (y - 20) * 32 / 40
    z = (8 <= u <= 24 and 7 <= v <= 10) or (8 <= u <= 24 and 22 <= v <= 25) or \
        (7 <= v <= 25 and abs((24 - u) - (v - 7) * 16 / 18) <= 2.2)
    arrows = (abs(v - 16) <= 4 - (u - 2) and 2 <= u <= 6) or \
        (abs(v - 16) <= 4 - (30 - u) and 26 <= u <= 30)
    # An arrow pointing down into an open tray.
    shaft = abs(x - 36) <= 3 and 70 <= y <= 88
    head = 88 <= y <= 98 and abs(x - 36) <= 98 - y
    tray = (104 <= y <= 107 and 16 <= x <= 56) or (94 <= y <= 107 and (16 <= x <= 19 or 53 <= x <= 56))
    return white if z or arrows or shaft or head or tray else background


def main():
    stride = (WIDTH * 3 + 3) & ~3
    rows = []
    for y in reversed(range(HEIGHT)):  # bottom row first
        row = bytearray()
        for x in range(WIDTH):
            r, g, b = colour(x, y)
            row += bytes((b, g, r))
        row += bytes(stride - len(row))
        rows.append(bytes(row))
    pixels = b"".join(rows)
    header = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    offset = 14 + len(header)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(sys.argv[1], "wb") as out:
        out.write(file_header + header + pixels)


if __name__ == "__main__":
    main()
