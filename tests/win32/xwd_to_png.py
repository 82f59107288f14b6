#!/usr/bin/env python3
"""Turns the screen dump of Xvfb -fbdir (an XWD file) into a PNG, cut to what
is not the black background:  xwd_to_png.py Xvfb_screen0 OUT.png"""
import struct
import sys
import zlib


def read_xwd(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, depth, width, height = fields[0], fields[3], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = fields[7], fields[11], fields[12], fields[19]
    if bits_per_pixel != 32 or depth != 24:
        sys.exit(f"xwd_to_png.py: only 24-bit screens in 32-bit pixels, not {depth}/{bits_per_pixel}")
    start = header_size + 12 * ncolors
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + 4 * width]
        if byte_order == 0:  # least significant byte first: blue, green, red, pad
            rows.append(bytes(b for i in range(0, len(line), 4) for b in (line[i + 2], line[i + 1], line[i])))
        else:
            rows.append(bytes(b for i in range(0, len(line), 4) for b in (line[i + 1], line[i + 2], line[i + 3])))
    return width, height, rows


def crop(width, rows):
    used = [y for y, row in enumerate(rows) if any(row)]
    if not used:
        return width, rows
    top, bottom = used[0], used[-1] + 1
    left, right = width, 0
    for row in rows[top:bottom]:
        pixels = [x for x in range(width) if row[3 * x:3 * x + 3] != b"\0\0\0"]
        if pixels:
            left, right = min(left, pixels[0]), max(right, pixels[-1] + 1)
    return right - left, [row[3 * left:3 * right] for row in rows[top:bottom]]


def write_png(path, width, rows):
    def chunk(kind, payload):
        return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))

    raw = b"".join(b"\0" + row for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, len(rows), 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    width, height, rows = read_xwd(sys.argv[1])
    width, rows = crop(width, rows)
    write_png(sys.argv[2], width, rows)
