#!/usr/bin/env python3
"""Turns a manual page written in the small text form of res/man/*.md into roff (man macros).

    make_manual.py SOURCE OUTPUT --version 1.4c

The form, a few rules of Markdown and no more:
  % NAME(SECTION) | MANUAL       first line: the page's title line
  # HEADING                      a section (.SH)
  ## HEADING                     a subsection (.SS)
  a paragraph                    lines up to a blank line (.PP)
  TERM                           a term with its description (.TP): the term on one line, the
  :   DESCRIPTION                description's first line behind ":   ", further lines indented
      MORE                       by four blanks; several terms follow one another without a gap
      TEXT                       an example: lines indented by four blanks (.nf, kept as they are)
  **bold**, `code`, *italic*     inline: bold (options, commands), code as bold, italic (values)

Everything outside ASCII is written as a glyph escape (\\[u00E4]), so the page is plain ASCII
and reads the same under any locale; a minus in bold or code is a minus sign (\\-), so that
options can be copied from the page. @VERSION@ stands for the program's version.
"""
import argparse
import re
import sys

NAME_HEADINGS = ("BEZEICHNUNG", "NAME")
INLINE = re.compile(r"\*\*(.+?)\*\*|`(.+?)`|(?<![\w*])\*(?=\S)(.+?)(?<=\S)\*(?![\w*])")


def escape(text, in_code=False):
    """Plain text as roff: backslashes, minus signs of options, characters outside ASCII."""
    out = []
    for c in text:
        if c == "\\":
            out.append("\\e")
        elif c == "-" and in_code:
            out.append("\\-")
        elif ord(c) > 0x7E:
            out.append("\\[u%04X]" % ord(c))
        else:
            out.append(c)
    return "".join(out)


def inline(text):
    out, at = [], 0
    for match in INLINE.finditer(text):
        out.append(escape(text[at:match.start()]))
        bold, code, italic = match.groups()
        if italic is not None:
            out.append("\\fI" + escape(italic, in_code=True) + "\\fR")
        else:
            out.append("\\fB" + escape(bold if bold is not None else code, in_code=True) + "\\fR")
        at = match.end()
    out.append(escape(text[at:]))
    line = "".join(out)
    # A line that begins with a dot or an apostrophe would be read as a request.
    return "\\&" + line if line[:1] in (".", "'") else line


def paragraphs(lines):
    """The body split at blank lines."""
    block = []
    for line in lines:
        if line.strip():
            block.append(line.rstrip())
        elif block:
            yield block
            block = []
    if block:
        yield block


def convert(source, version):
    lines = source.replace("@VERSION@", version).splitlines()
    title = re.fullmatch(r"% ([A-Za-z0-9_.-]+)\((\d)\) \| (.+)", lines[0])
    if not title:
        raise ValueError("the first line must be '% NAME(SECTION) | MANUAL'")
    name, section, manual = title.groups()
    # No hyphenation: names and options stay whole.
    out = [f'.TH "{escape(name.upper())}" "{section}" "" "Quarnel {escape(version)}" "{escape(manual)}"', ".nh"]
    heading = None
    for block in paragraphs(lines[1:]):
        first = block[0]
        if first.startswith("# "):
            heading = first[2:]
        if first.startswith("## "):
            out.append(".SS " + inline(first[3:]))
            block = block[1:]
        elif first.startswith("# "):
            out.append(".SH " + inline(first[2:]))
            block = block[1:]
        if not block:
            continue
        if all(line.startswith("    ") for line in block):
            out.extend([".PP", ".RS 4", ".nf"])
            out.extend(inline_code_line(line[4:]) for line in block)
            out.extend([".fi", ".RE"])
        elif any(line.startswith(":   ") for line in block):
            out.extend(terms(block))
        elif heading in NAME_HEADINGS:
            # The whatis line: the name, a minus sign, what the program does.
            out.append(" ".join(inline(line.strip()) for line in block).replace(" - ", " \\- ", 1))
        else:
            out.append(".PP")
            out.extend(inline(line.strip()) for line in block)
    return "\n".join(out) + "\n"


def inline_code_line(line):
    """An example line: kept as it is, blanks and all, with nothing read as markup."""
    return "\\&" + escape(line, in_code=True)


def terms(block):
    """TERM / :   DESCRIPTION pairs; a term may have no description of its own when the next follows."""
    out, pending = [], []
    for line in block:
        if line.startswith(":   "):
            out.append(".TP")
            out.append(inline(pending[0]))
            out.extend(".TQ\n" + inline(more) for more in pending[1:])
            out.append(inline(line[4:].strip()))
            pending = []
        elif line.startswith("    "):
            out.append(inline(line.strip()))
        else:
            pending.append(line)
    if pending:
        raise ValueError(f"a term without a description: {pending[0]}")
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("output")
    parser.add_argument("--version", required=True)
    args = parser.parse_args()
    with open(args.source, encoding="utf-8") as source:
        roff = convert(source.read(), args.version)
    with open(args.output, "w", encoding="ascii", newline="\n") as output:
        output.write(roff)
    return 0


if __name__ == "__main__":
    sys.exit(main())
