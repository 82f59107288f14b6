#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into fuzz/corpus/NAME/.

file_path: every file of samples/ behind the two bytes that choose how the
target runs it (view, umlauts, options, answer, start address), plus the edge
sizes: empty, 64 KB and one byte more. program_analysis: every sample behind
its option byte and entries, an empty and a random file. preference_file: the trouble byte, the
seven values and typical quarnel.INI texts. command_line: command lines,
address-box entries and quarnel-listing argument lists (split at zero bytes).

The seeds are committed; run this again after the samples change. Inputs that
a long run of a target found are kept beside them as found-SHA1.
"""

import os
import random
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = os.path.join(HERE, "..", "samples")

# Byte 0 of a file_path input: bit 0 text view, bit 1 OEM umlauts, bit 2 checksum
# column, bit 3 separator lines, bit 4 blank after keyword, bit 5 answer Yes,
# bits 6-7 start address (0 none, 1 FFFFh from the name, 2 FF00h + byte 1, 3 byte 1 * 100h + F8h).
RUNS = [
    (0x00, 0x00),  # hex dump, AC1 umlauts, ASCII column
    (0x39, 0x00),  # text view, separators, blanks, Yes
    (0x03, 0x00),  # text view, OEM umlauts, no options, No
    (0x7D, 0x00),  # text view, checksums, separators, blanks, Yes, FFFFh from the name
    (0xA4, 0xF0),  # hex dump with checksums from FFF0h
]


def reset(folder):
    """The target's corpus folder. Only the seeds made here are rewritten: the
    inputs a long fuzzing run found (found-SHA1) stay beside them."""
    path = os.path.join(HERE, "corpus", folder)
    os.makedirs(path, exist_ok=True)
    return path


def write(folder, name, data):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def sample_files():
    """Every sample file, by name, with its bytes."""
    for sample in sorted(os.listdir(SAMPLES)):
        path = os.path.join(SAMPLES, sample)
        if sample.startswith(".") or sample.endswith(".py") or not os.path.isfile(path):
            continue
        yield sample, open(path, "rb").read()


def file_path_seeds():
    folder = reset("file_path")
    for sample, data in sample_files():
        for flags, address in RUNS:
            write(folder, "%s-%02X%02X" % (sample, flags, address), bytes([flags, address]) + data)
    rng = random.Random(1234)
    write(folder, "empty-3900", bytes([0x39, 0x00]))
    write(folder, "full-64k-3900", bytes([0x39, 0x00]) + bytes(rng.randrange(256) for _ in range(65536)))
    write(folder, "too-long-0000", bytes([0x00, 0x00]) + bytes(65537))
    # Lines longer than the LineBuffer's 4096 characters: plain text and an EDAS4 record.
    write(folder, "long-text-line-0100", bytes([0x01, 0x00]) + b"A" * 4200 + b"\r\nB")
    record = b"\x10\x00" + b"\x1f" * 140 + b"X\x00"
    w0 = 5 + len(record) + 1
    edas = struct.pack("<HH", w0, 0) + b"\x00" + record + b"\x00"
    write(folder, "long-edas-line-0100", bytes([0x01, 0x00]) + edas[:w0] + b"\xff")


# Byte 0 of a program_analysis input: bits 0-1 umlauts (AC1, OEM, 17h-1Dh), bit 2
# separator lines, bit 3 origin FFF0h, bits 4-6 the number of entry words that follow.
ANALYSIS_RUNS = [
    b"\x00",                          # AC1 umlauts, no separators, the file's own entries
    b"\x16" + struct.pack("<H", 0x2005),  # 17h-1Dh umlauts, separators, one entry
    b"\x2D" + struct.pack("<HH", 0x0010, 0xFFF8),  # OEM umlauts, separators, from FFF0h, two entries
]


def program_analysis_seeds():
    folder = reset("program_analysis")
    for sample, data in sample_files():
        for run in ANALYSIS_RUNS:
            write(folder, "%s-%02X" % (sample, run[0]), run + data)
    rng = random.Random(4321)
    write(folder, "empty-00", b"\x00")
    write(folder, "random-16k-16", ANALYSIS_RUNS[1] + bytes(rng.randrange(256) for _ in range(16384)))


def preference_seeds():
    folder = reset("preference_file")
    defaults = struct.pack("<7i", 0, 16777215, 1, 1, 0, 1, 1)
    edited = struct.pack("<7i", 0x0000FF, 0x202020, 2, 2, 1, 0, 0)
    texts = {
        "written": b"[Prefs]\r\nTXT=0\r\nHG=16777215\r\nUML=1\r\nART=1\r\nMODE=0\r\nTRENN=1\r\nLEER=1\r\n",
        "section-only": b"[Prefs]\r\n",
        "other-sections": b"; Quarnel\r\n[Fenster]\r\nX=10\r\n\r\n[prefs]\r\n  txt = 255 \r\nUML=\"2\"\r\n\r\n[Ende]\r\nA=B",
        "lf-and-bom": b"\xef\xbb\xbf[Prefs]\nART=2\nMODE=1\n",
        "garbage": bytes(range(256)),
        "no-newline": b"[Prefs]\r\nLEER=0",
    }
    for name, text in texts.items():
        write(folder, name, b"\x00" + defaults + text)
        write(folder, name + "-edited", b"\x00" + edited + text)
    for trouble, name in ((1, "no-file"), (2, "unreadable"), (4, "uncreatable"), (8, "failing-commit")):
        write(folder, name, bytes([trouble]) + defaults + texts["other-sections"])


def command_line_seeds():
    folder = reset("command_line")
    seeds = {
        "quoted-program-and-argument": b'"C:\\Programme\\quarnel.exe" "C:\\AC1 Dateien\\SPIEL.BIN"',
        "trailing-blanks": b"quarnel.exe   ",
        "three-quotes": b'quarnel.exe "a b" "c',
        "tabs": b"quarnel.exe\tdemo.bin\t",
        "quote-inside": b'quarnel.exe ab"c d"e "" x',
        "address-preset": b"E000",
        "address-small-letters": b"ff",
        "address-leading-blank": b" 12",
        "address-trailing-blank": b"12 ",
        "address-bad-digit": b"G000",
        "listing-hex": b"--view\x00hex\x00--checksum\x00DATEI.BIN",
        "listing-address": b"-a\x00FFFF\x00--as-code\x00--oem\x00-e\x00cp1252\x00x.bin",
        "listing-bad": b"--address=12345\x00x.bin",
    }
    for name, data in seeds.items():
        write(folder, name, data)


if __name__ == "__main__":
    file_path_seeds()
    program_analysis_seeds()
    preference_seeds()
    command_line_seeds()
