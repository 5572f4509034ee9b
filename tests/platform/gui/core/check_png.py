#!/usr/bin/env python3
"""Reads the PNG the kit's PNG writer test wrote, with Python's own zlib, and
checks every pixel against the picture the test drew."""
import struct
import sys
import zlib


def sample(x, y):
    if y >= 10:
        return (0x33, 0x66, 0x99, 0xFF)
    return ((x * 5) & 255, (y * 11) & 255, (x ^ y) & 255, (x * 7 + y * 3) & 255)


def main(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "signature"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])[0]
        assert zlib.crc32(kind + body) & 0xFFFFFFFF == crc, "crc of " + kind.decode()
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert (width, height, depth, colour, interlace) == (37, 23, 8, 6, 0), header
    raw = zlib.decompress(idat)
    assert len(raw) == height * (1 + 4 * width), len(raw)
    for y in range(height):
        row = raw[y * (1 + 4 * width):(y + 1) * (1 + 4 * width)]
        assert row[0] == 0, "filter"
        for x in range(width):
            got = tuple(row[1 + 4 * x:5 + 4 * x])
            assert got == sample(x, y), (x, y, got, sample(x, y))
    print("ok", path)


if __name__ == "__main__":
    main(sys.argv[1])
