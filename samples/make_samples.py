#!/usr/bin/env python3
"""Makes the sample AC1 files from the byte sources below.

Each sample is written as a short program in a tiny assembler notation: a list
of items that are raw bytes, labels, or jumps whose operands refer to labels.
Run it from anywhere; it rewrites the files beside itself. The files are
committed, so building and testing never need Python.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


class Label:
    def __init__(self, name):
        self.name = name


class Word:
    """An opcode followed by the 16-bit address of a label (low byte first)."""

    def __init__(self, opcode, label):
        self.opcode = bytes(opcode)
        self.label = label

    def size(self):
        return len(self.opcode) + 2


class Rel:
    """JR/DJNZ opcode followed by the displacement to a label."""

    def __init__(self, opcode, label):
        self.opcode = opcode
        self.label = label

    def size(self):
        return 2


def text(s, end_bit7=False):
    """ASCII bytes; with end_bit7 the last byte carries bit 7 (the RST 18h end)."""
    data = bytearray(s.encode("ascii"))
    if end_bit7:
        data[-1] |= 0x80
    return bytes(data)


def assemble(origin, items):
    """Two passes: place the labels, then emit the bytes."""
    labels = {}
    address = origin
    for item in items:
        if isinstance(item, Label):
            labels[item.name] = address
        elif isinstance(item, (Word, Rel)):
            address += item.size()
        else:
            address += len(item)
    out = bytearray()
    address = origin
    for item in items:
        if isinstance(item, Label):
            continue
        if isinstance(item, Word):
            target = labels[item.label] if isinstance(item.label, str) else item.label
            out += item.opcode + bytes([target & 0xFF, target >> 8])
        elif isinstance(item, Rel):
            distance = labels[item.label] - (address + 2)
            if not -128 <= distance <= 127:
                sys.exit("jump out of range to " + item.label)
            out += bytes([item.opcode, distance & 0xFF])
        else:
            out += item
        address = origin + len(out)
    return bytes(out)


def spiel():
    """A number-guessing game for 2000h: start frame, text output, ROM calls."""
    return assemble(0x2000, [
        Word([0xC3], "start"),                # JP start: over the start frame
        bytes([0x00, 0x09]), text("A"), bytes([0x0D]),  # start frame, letter 'A'
        Label("start"),
        Word([0x31], 0x1856),                 # LD SP,1856h   system stack
        bytes([0xDF]),                        # RST 18h: the text follows
        bytes([0x0C]),                        #   clear screen
        text("ZAHLENRATEN"),
        bytes([0x0D]),                        #   new line
        bytes([0x0E]), text("0510"),          #   cursor to row 05, column 10
        text("TASTE DR]CKEN:", end_bit7=True),  # ']' is the AC1's U umlaut
        bytes([0x3E, 0x07]),                  # LD A,07h
        bytes([0xD3, 0x04]),                  # OUT (04h),A   keyboard PIO
        Label("key"),
        bytes([0xCF]),                        # RST 08h: wait for a key
        bytes([0xFE, 0x30]),                  # CP 30h
        Rel(0x38, "key"),                     # JR C key      below '0'
        bytes([0xFE, 0x3A]),                  # CP 3Ah
        Rel(0x30, "key"),                     # JR NC key     above '9'
        bytes([0xD7]),                        # RST 10h: echo it
        Word([0xCD], 0x07EE),                 # CALL OUTHEX
        Word([0x21], 0x1800),                 # LD HL,1800h   cursor position
        bytes([0x06, 0x03]),                  # LD B,03h
        Label("beep"),
        Word([0xCD], 0x0287),                 # CALL tone output
        Rel(0x10, "beep"),                    # DJNZ beep
        Word([0xCD], 0x07FA),                 # CALL TASTE
        bytes([0xFE, 0x0D]),                  # CP 0Dh
        Word([0xC2], "start"),                # JP NZ,start   again
        bytes([0xC9]),                        # RET
    ])


SAMPLES = {
    "SPIEL_2000_27FF_2000.BIN": spiel,
}


def main():
    for name, make in SAMPLES.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(make())


if __name__ == "__main__":
    main()
