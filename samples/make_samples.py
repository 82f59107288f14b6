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


def kommando():
    """A command interpreter for 2000h: a block of jumps at its start (cold and
    warm start), jumps copied to the restart vectors in RAM, and a table of
    letter and address walked with CP (HL) and left through JP (HL)."""
    return assemble(0x2000, [
        Word([0xC3], "cold"),                 # JP cold
        Word([0xC3], "warm"),                 # JP warm: only the user starts here
        Label("cold"),
        Word([0x31], 0x1856),                 # LD SP,1856h
        Word([0x21], "vectors"),              # LD HL,vectors
        Word([0x11], 0x1802),                 # LD DE,1802h: the jumps of RST 08h and RST 10h
        Word([0x01], 0x0006),                 # LD BC,0006h: a count, no address
        bytes([0xED, 0xB0]),                  # LDIR
        Label("warm"),
        bytes([0xDF]), text(">", end_bit7=True),  # RST 18h: the prompt
        bytes([0xCF]),                        # RST 08h: a key into A
        Word([0x21], "table"),                # LD HL,table
        Label("find"),
        bytes([0xBE]),                        # CP (HL)
        bytes([0x23]),                        # INC HL
        Rel(0x28, "found"),                   # JR Z,found
        bytes([0x23, 0x23]),                  # INC HL; INC HL
        bytes([0xCB, 0x7E]),                  # BIT 7,(HL): the end of the table
        Rel(0x28, "find"),                    # JR Z,find
        Rel(0x18, "warm"),                    # JR warm
        Label("found"),
        bytes([0x7E, 0x23, 0x66, 0x6F]),      # LD A,(HL); INC HL; LD H,(HL); LD L,A
        bytes([0xE9]),                        # JP (HL)
        Label("table"),
        text("D"), Word([], "dump"),
        text("H"), Word([], "help"),
        bytes([0xFF]),
        Label("dump"),
        Word([0x2A], 0x185B),                 # LD HL,(185Bh): argument 1
        Word([0xCD], 0x07F1),                 # CALL OUTHL
        Rel(0x18, "warm"),                    # JR warm
        Label("help"),
        bytes([0xDF]), text("D H", end_bit7=True),  # RST 18h and its text
        Rel(0x18, "warm"),                    # JR warm
        Label("vectors"),
        Word([0xC3], "key"),                  # JP key
        Word([0xC3], "show"),                 # JP show
        Label("key"),
        bytes([0xDB, 0x04, 0xE6, 0x7F, 0xC9]),  # IN A,(04h); AND 7Fh; RET
        Label("show"),
        Word([0xC3], 0x07EE),                 # JP OUTHEX
    ])


def liesmich():
    """Plain text: CR LF lines; the AC1 keeps its umlauts where ASCII has [ \ ] { | } ~."""
    lines = [
        "AC1-TEXTDATEI",
        "Gr}~e aus der Werkstatt: f}r [rger gibt es keinen Grund.",
        "Zeichen: [ \\ ] { | } ~ 0",
        "",
        "Version 1.0",
    ]
    return "".join(line + "\r\n" for line in lines).encode("ascii")


def umlaute_txt():
    """Plain text from a later AC1, whose character ROM keeps [ \\ ] { | } ~ and
    puts the German letters, \u00b2, \u00b3, \u00a7 and \u00b5 at 14h to 1Eh."""
    lines = [
        "AC1-TEXT, ZEICHENSATZ 2",
        "Gr\x1c\x1de aus M\x1cnchen: \x17rger, \x18l, \x19bel.",
        "Klammern: [ \\ ] { | } ~ 0",
        "Ma\x1de: 5 \x1em, 2\x14, 3\x15, \x16 7",
    ]
    return "".join(line + "\r\n" for line in lines).encode("ascii")


def packed(*parts):
    """Packed text: strings are characters, ("blanks", n) and ("minus", n)
    runs of 1 to 64, "\n" a line end; a 00h ends the text."""
    out = bytearray()
    for part in parts:
        if isinstance(part, str):
            out += part.replace("\n", "\r").encode("ascii")
        else:
            kind, count = part
            out.append((0x80 if kind == "blanks" else 0xC0) + count - 1)
    return bytes(out) + b"\x00"


def display_routine():
    """The 70 bytes in front of a packed text, reduced to the pieces of the
    display routine that the viewer recognises; the rest is NOP (00h)."""
    routine = bytearray(70)
    routine[0x00:0x06] = bytes([0x21, 0x56, 0x18, 0xF9, 0x3E, 0x0C])  # LD HL,1856h; LD SP,HL; LD A,0Ch
    routine[0x25:0x29] = bytes([0xC3, 0xFD, 0x07, 0xCB])              # JP 07FDh, then a CB-prefixed op
    routine[0x42:0x46] = bytes([0x15, 0xD7, 0x18, 0xF6])              # DEC D; RST 10h; JR back
    return bytes(routine)


def info():
    """Packed text behind its display routine at the start of the file (kind 2)."""
    return display_routine() + packed(
        "QUARNEL", ("blanks", 5), "INFO\n",
        ("minus", 64),
        "Gr}~e vom AC1", ("blanks", 3), "Version 1.0\n")


def umlaute_bin():
    """Packed text from a later AC1 with the letters of its second character ROM (kind 2)."""
    return display_routine() + packed(
        "ZEICHENSATZ 2\n",
        ("minus", 13), "\n",
        "Sch\x1bne Gr\x1c\x1de", ("blanks", 2), "[0]\n")


def lesen():
    """Packed text whose display routine stands behind a jump to it (kind 21)."""
    return assemble(0x2000, [Word([0xC3], "routine"), Label("routine")]) + display_routine() + packed(
        "GEFUNDEN\n", ("blanks", 2), "hinter", ("blanks", 1), "JP", ("minus", 3), "\n")


def edas_record(number, *parts):
    """An EDAS*4 record: BCD line number (tens and units first), text with
    blank runs given as integers 1 to 31, end byte 00h."""
    out = bytearray([int(str(number % 100), 16), int(str(number // 100), 16)])
    for part in parts:
        out += bytes([part]) if isinstance(part, int) else part.encode("ascii")
    return bytes(out) + b"\x00"


def zaehler():
    """EDAS*4 source: W0 - 1 is the end of the text, W0 + W1 + 1 the length, FFh last."""
    records = b"".join([
        edas_record(10, ";Z[HLER F]R DEN AC1"),
        edas_record(20, 6, "ORG", 1, "2000H"),
        edas_record(30, "START", 1, "LD", 1, "B,10", 11, ";10 RUNDEN"),
        edas_record(40, "LOOP", 2, "DJNZ", 1, "LOOP"),
        edas_record(50, 6, "RET"),
        edas_record(60, 6, "END"),
    ])
    text_end = 5 + len(records)
    w0, w1 = text_end + 1, 0
    return bytes([w0 & 0xFF, w0 >> 8, w1 & 0xFF, w1 >> 8, 0x00]) + records + b"\xFF\xFF"


TOKENS = {"END": 0x80, "FOR": 0x81, "NEXT": 0x82, "REM": 0x8E, "PRINT": 0x9E, "TO": 0xA6, "*": 0xAE, "=": 0xB4}


def basic(lines, base=0x60F7):
    """A tokenised BASIC program for `base`: lines of (number, parts), where a
    part is text or a token name in TOKENS; ends with a zero link and 00h."""
    out = bytearray()
    for number, parts in lines:
        text = bytearray()
        for part in parts:
            text += bytes([TOKENS[part]]) if part in TOKENS else part.encode("ascii")
        link = base + len(out) + 4 + len(text) + 1
        out += bytes([link & 0xFF, link >> 8, number & 0xFF, number >> 8]) + text + b"\x00"
    return bytes(out) + b"\x00\x00\x00"


QUADRAT = [
    (10, ["REM", " QUADRATZAHLEN"]),
    (20, ["FOR", " I", "=", "1 ", "TO", " 5"]),
    (30, ["PRINT", ' I;" HOCH 2 =";I', "*", "I"]),
    (40, ["NEXT", " I"]),
    (50, ["END"]),
]


def quadrat_bas():
    """BASIC program saved from 60F7h (kind 4)."""
    return basic(QUADRAT)


def quadrat_mc():
    """The same program saved as machine code from 6000h (kind 5): the
    interpreter's jumps and work cells take the 247 bytes before 60F7h."""
    head = bytearray(0xF7)
    head[0:6] = bytes([0xC3, 0x5C, 0x40, 0xC3, 0x5F, 0x40])  # JP 405Ch; JP 405Fh
    return bytes(head) + basic(QUADRAT)


def auto():
    """Machine code that starts itself: "SCH" and the start address first (kind 7)."""
    return assemble(0x2000, [
        text("SCH"), Word([], "start"),       # autostart sequence, start address
        Label("start"),
        Word([0x31], 0x1856),                 # LD SP,1856h
        bytes([0x3E, 0x07]),                  # LD A,07h
        bytes([0xD3, 0x04]),                  # OUT (04h),A
        Word([0xCD], 0x0287),                 # CALL tone output
        Word([0xC3], 0x0000),                 # JP 0000h: back to the monitor
    ])


def hallo():
    """Machine code that clears the screen and greets (kind 8)."""
    return assemble(0x2000, [
        bytes([0xDF]),                        # RST 18h: the text follows
        bytes([0x0C]), text("HALLO"), bytes([0x0D]), text("AC1", end_bit7=True),
        bytes([0xCF]),                        # RST 08h: wait for a key
        bytes([0xC9]),                        # RET
    ])


def z80_header(aadr, eadr, sadr, crea, ptyp, name):
    """The 32-byte z80 header; bytes 13 to 15 are D3h D3h D3h."""
    header = bytes([aadr & 0xFF, aadr >> 8, eadr & 0xFF, eadr >> 8, sadr & 0xFF, sadr >> 8])
    header += crea.encode("ascii") + ptyp.encode("ascii") + b"\xD3\xD3\xD3"
    return header + name.encode("ascii").ljust(16, b"\x00")


def piep():
    """Machine code for 3000h behind a z80 header: text, three beeps, return."""
    code = assemble(0x3000, [
        bytes([0xDF]), bytes([0x0C]), text("PIEP", end_bit7=True),  # RST 18h and its text
        bytes([0x06, 0x03]),                  # LD B,03h
        Label("beep"),
        Word([0xCD], 0x0287),                 # CALL tone output
        Rel(0x10, "beep"),                    # DJNZ beep
        bytes([0xC9]),                        # RET
    ])
    return z80_header(0x3000, 0x3000 + len(code) - 1, 0x3000, "QUARNL", "M", "PIEP") + code


def zeichen():
    """Three characters of a character generator, 8 bytes each: of no known kind."""
    return bytes([
        0x18, 0x24, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x00,  # A
        0x3C, 0x42, 0x40, 0x40, 0x40, 0x42, 0x3C, 0x00,  # C
        0x08, 0x18, 0x28, 0x08, 0x08, 0x08, 0x3E, 0x00,  # 1
    ])


SAMPLES = {
    "SPIEL_2000_27FF_2000.BIN": spiel,
    "KOMMANDO_2000_204D_2000.BIN": kommando,
    "LIESMICH.TXT": liesmich,
    "INFO.BIN": info,
    "LESEN.BIN": lesen,
    "ZAEHLER.ASM": zaehler,
    "QUADRAT.BAS": quadrat_bas,
    "QUADRAT.BIN": quadrat_mc,
    "AUTO_2000_2011_2000.BIN": auto,
    "HALLO_2000_200C_2000.BIN": hallo,
    "PIEP.Z80": piep,
    "ZEICHEN.BIN": zeichen,
    "UMLAUTE.TXT": umlaute_txt,
    "UMLAUTE.BIN": umlaute_bin,
}


def main():
    for name, make in SAMPLES.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(make())


if __name__ == "__main__":
    main()
