#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Prints a PNG's width, height and pixels as RGB rows, whatever its encoding (grey, RGB,
palette, with or without alpha, 8 bits a sample), so that two files can be compared by what
they show rather than by their bytes."""
import struct
import sys
import zlib

CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def unfilter(data, stride, height, bpp):
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, row = data[at], bytearray(data[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = row[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(row)
        prev = row
    return rows


def main(path):
    blob = open(path, "rb").read()
    at, idat, palette = 8, b"", b""
    while at < len(blob):
        length, kind = struct.unpack(">I4s", blob[at:at + 8])
        body = blob[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    if depth != 8 and colour != 3:
        sys.exit(f"{path}: only 8-bit samples or palette indices are read")
    bpp = CHANNELS[colour]
    stride = (width * bpp * depth + 7) // 8
    out = sys.stdout.buffer
    out.write(b"%d %d\n" % (width, height))
    for row in unfilter(zlib.decompress(idat), stride, height, max(1, bpp * depth // 8)):
        for x in range(width):
            if colour == 3:
                bit = x * depth
                index = (row[bit // 8] >> (8 - depth - bit % 8)) & ((1 << depth) - 1)
                px = palette[index * 3:index * 3 + 3]
            else:
                px = row[x * bpp:(x + 1) * bpp]
            if colour in (0, 4):
                px = bytes([px[0]] * 3)
            out.write(bytes(px[:3]))


if __name__ == "__main__":
    main(sys.argv[1])
