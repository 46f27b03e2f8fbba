#!/usr/bin/env python3
"""Draws the program icon of zelmicui (a white "Z" squeezed between two arrows
on a blue square) and writes it as a Windows .ico with 16x16 and 32x32 images.

Usage: make_icon.py OUTPUT.ico
"""
import struct
import sys


def pixels(size):
    """Rows of (b, g, r, a) from the top, drawn on a 32-unit grid."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            u = (x + 0.5) * 32 / size
            v = (y + 0.5) * 32 / size
            inside = 1 <= u <= 31 and 1 <= v <= 31
            corner = min(u - 1, 31 - u) < 3 and min(v - 1, 31 - v) < 3 and \
                ((min(u - 1, 31 - u) - 3) ** 2 + (min(v - 1, 31 - v) - 3) ** 2) > 9
            if not inside or corner:
                row.append((0, 0, 0, 0))
                continue
            # The Z: top bar, bottom bar and the diagonal between them.
            z = (8 <= u <= 24 and 7 <= v <= 10) or (8 <= u <= 24 and 22 <= v <= 25) or \
                (7 <= v <= 25 and abs((24 - u) - (v - 7) * 16 / 18) <= 2.2)
            # Arrows pressing in from left and right.
            arrow = (abs(v - 16) <= 4 - (u - 2) and 2 <= u <= 6) or \
                (abs(v - 16) <= 4 - (30 - u) and 26 <= u <= 30)
            if z:
                row.append((255, 255, 255, 255))
            elif arrow:
                row.append((40, 200, 255, 255))
            else:
                row.append((170, 80, 20, 255))
        rows.append(row)
    return rows


def image(size):
    rows = pixels(size)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = b''.join(bytes(c for p in row for c in p) for row in reversed(rows))
    mask_row = (size + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_row)
        for x, p in enumerate(row):
            if p[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + xor + bytes(mask)


def main():
    images = [(16, image(16)), (32, image(32))]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b''.join(data for _, data in images)
    with open(sys.argv[1], 'wb') as f:
        f.write(out)


if __name__ == '__main__':
    main()
