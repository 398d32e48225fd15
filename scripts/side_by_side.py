#!/usr/bin/env python3
"""Writes a before-and-after picture: two screenshots of one size at half their size, side by
side with a gap between them. Usage: side_by_side.py BEFORE.png AFTER.png OUT.png"""
import struct
import sys
import zlib

from compare_shots import SAMPLE, read_png

GAP = 8
GAP_COLOUR = (255, 255, 255)


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def main(args):
    if len(args) != 3:
        print(__doc__)
        return 2
    (bw, bh, before), (aw, ah, after) = read_png(args[0]), read_png(args[1])
    if (bw, bh) != (aw, ah):
        print(f"{args[0]} and {args[1]}: sizes differ")
        return 1
    w, h = (bw + SAMPLE - 1) // SAMPLE, (bh + SAMPLE - 1) // SAMPLE
    gap = bytes(GAP_COLOUR) * GAP
    rows = []
    for y in range(h):
        left = b"".join(bytes(p) for p in before[y * w:(y + 1) * w])
        right = b"".join(bytes(p) for p in after[y * w:(y + 1) * w])
        rows.append(left + gap + right)
    write_png(args[2], 2 * w + GAP, h, rows)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
