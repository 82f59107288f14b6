#!/usr/bin/env python3
"""Turns the text pixel maps of button_pictures.txt into 24-bit Windows bitmaps.

    make_bitmaps.py PICTURES OUTDIR [--png]

writes OUTDIR/<number>.bmp for every picture (and <number>.png with --png, for a
look at them). Fails on a picture that is not 25 x 25 or uses a character
without a palette colour.
"""
import struct
import sys
import zlib

SIZE = 25


def read_pictures(path):
    palette, pictures, current = {}, {}, None
    section = None
    with open(path, encoding="ascii") as source:
        for number, raw in enumerate(source, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            words = line.split()
            if words[0] == "palette":
                section = "palette"
            elif words[0] == "picture":
                section, current = "picture", words[1]
                pictures[current] = []
            elif section == "palette":
                if len(words[0]) != 1 or len(words[1]) != 6:
                    sys.exit(f"{path}:{number}: a palette line is a character and RRGGBB")
                palette[words[0]] = bytes.fromhex(words[1])
            elif section == "picture":
                pictures[current].append((number, line))
            else:
                sys.exit(f"{path}:{number}: pixels outside a picture")
    for name, rows in pictures.items():
        if len(rows) != SIZE:
            sys.exit(f"{path}: picture {name} has {len(rows)} rows, not {SIZE}")
        for number, row in rows:
            if len(row) != SIZE:
                sys.exit(f"{path}:{number}: a row of {len(row)} pixels, not {SIZE}")
            unknown = set(row) - set(palette)
            if unknown:
                sys.exit(f"{path}:{number}: no colour for {''.join(sorted(unknown))}")
    return palette, {name: [row for _, row in rows] for name, rows in pictures.items()}


def bmp(palette, rows):
    stride = (SIZE * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):  # a bitmap stores its bottom row first
        line = b"".join(palette[ch][::-1] for ch in row)  # blue, green, red
        pixels += line + bytes(stride - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + bytes(pixels)


def png(palette, rows, scale=4):
    raw = bytearray()
    for row in rows:
        line = b"".join(palette[ch] * scale for ch in row)
        for _ in range(scale):
            raw += b"\0" + line

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    side = SIZE * scale
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw))) + chunk(b"IEND", b""))


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    palette, pictures = read_pictures(argv[1])
    for name, rows in pictures.items():
        with open(f"{argv[2]}/{name}.bmp", "wb") as out:
            out.write(bmp(palette, rows))
        if "--png" in argv[3:]:
            with open(f"{argv[2]}/{name}.png", "wb") as out:
                out.write(png(palette, rows))


if __name__ == "__main__":
    main(sys.argv)
