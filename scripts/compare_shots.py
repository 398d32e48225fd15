#!/usr/bin/env python3
"""Compares screenshots pairwise: the share of pixels whose colour differs by more than a few
steps in any channel. Exits 1 when any pair differs in less than the threshold (15 %)."""
import itertools
import struct
import sys
import zlib

STEP = 12  # a channel difference that is visible, beyond dithering and blending noise
THRESHOLD = 0.15
SAMPLE = 2  # every second pixel of every second row


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or body[12] != 0:
                raise ValueError(path + ": only 8-bit non-interlaced images")
            channels = {2: 3, 6: 4, 0: 1, 4: 2}[colour]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b, c = prev[i], prev[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        if y % SAMPLE == 0:
            rows.append(bytes(line))
    pixels = []
    for line in rows:
        for x in range(0, width, SAMPLE):
            pixels.append(tuple(line[x * channels:x * channels + 3]))
    return width, height, pixels


def share_differing(a, b):
    differ = sum(1 for p, q in zip(a, b) if max(abs(p[0] - q[0]), abs(p[1] - q[1]), abs(p[2] - q[2])) > STEP)
    return differ / max(1, len(a))


def main(paths):
    if len(paths) < 2:
        print("usage: compare_shots.py A.png B.png ...")
        return 2
    images = {}
    for path in paths:
        width, height, pixels = read_png(path)
        images[path] = (width, height, pixels)
    worst, failures = None, 0
    for a, b in itertools.combinations(paths, 2):
        if images[a][:2] != images[b][:2]:
            print(f"{a} and {b}: sizes differ")
            failures += 1
            continue
        share = share_differing(images[a][2], images[b][2])
        if worst is None or share < worst[0]:
            worst = (share, a, b)
        if share < THRESHOLD:
            print(f"{a} and {b}: only {share:.1%} of the pixels differ")
            failures += 1
    pairs = len(paths) * (len(paths) - 1) // 2
    print(f"{len(paths)} pictures, {pairs} pairs; the closest pair differs in {worst[0]:.1%}: {worst[1]} {worst[2]}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
