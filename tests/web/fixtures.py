"""Small fixture files for the browser suite, made here rather than kept as binaries."""

# The hex dump's own example: 19 bytes at 1800h.
HEX_EXAMPLE_NAME = "X_1800_1812_1800.BIN"
HEX_EXAMPLE = bytes(range(0x30, 0x40)) + b"\x41\x42\x0A"

# A text whose bytes are markup: listed, it must show these characters and run nothing.
MARKUP_NAME = "MARKUP.TXT"
MARKUP_LINES = [
    "<script>window.pwned='script'</script>",
    "<img src=x onerror=\"window.pwned='img'\">",
    "<b>fett</b> &amp; &lt;",
]
MARKUP = "".join(line + "\r\n" for line in MARKUP_LINES).encode("ascii")

# The German letters of the second character ROM, 17h to 1Dh, then a blank, a zero and brackets.
CONTROL_RANGE_NAME = "UML17H.TXT"
CONTROL_RANGE = b"\x17\x18\x19\x1a\x1b\x1c\x1d 0[]"

# A BASIC line 10 whose text holds a line feed, which ends no row: "AB", LF, "C"; listed as "AB<0Ah>C".
LINE_FEED_BASIC_NAME = "LF.BAS"
LINE_FEED_BASIC = b"\x00\x61\x0A\x00AB\x0AC\x00\x00\x00"

# One byte more than a file may hold.
TOO_LONG_NAME = "ZULANG.BIN"
TOO_LONG = bytes(65537)


def crc16_sdlc(data):
    """CRC-16 with polynomial 1021h, start FFFFh, most significant bit first, no final XOR."""
    crc = 0xFFFF
    for byte in data:
        crc ^= byte << 8
        for _ in range(8):
            crc = ((crc << 1) ^ 0x1021) & 0xFFFF if crc & 0x8000 else (crc << 1) & 0xFFFF
    return crc


def code_64k():
    """64 KB of machine code: seeded noise behind a text output call (DF 0C), which marks it as code."""
    import random
    return b"\xDF\x0C" + random.Random(17).randbytes(65534)


CODE_64K_NAME = "CODE_0000_FFFF_0000.BIN"
