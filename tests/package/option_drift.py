#!/usr/bin/env python3
"""Every option a program's --help lists is in its manual page and in its bash completion, and
neither has any other: one row per program and place, so that they cannot drift apart.

    option_drift.py --listing BIN --viewer BIN --manuals DIR --completion FILE
"""
import argparse
import re
import subprocess
import sys

OPTION = re.compile(r"(?<![\w-])(--?[A-Za-z][\w-]*|--(?=[\s,]|$))")


def help_options(program):
    """The options of the usage's table: its lines that begin with an option, up to the description."""
    text = subprocess.run([program, "--help"], capture_output=True, text=True, check=True,
                          env={"QT_QPA_PLATFORM": "offscreen", "ASAN_OPTIONS": "detect_leaks=0"}).stdout
    options = set()
    for line in text.splitlines():
        if re.match(r"^( {2}-| {6}--)", line):
            options.update(OPTION.findall(re.split(r" {2,}", line.strip(), maxsplit=1)[0]))
    return options


def manual_options(page):
    """The terms of the manual page's OPTIONEN section (the lines behind .TP and .TQ)."""
    with open(page, encoding="ascii") as source:
        lines = source.read().splitlines()
    options, in_section, term_follows = set(), False, False
    for line in lines:
        if line.startswith(".SH "):
            in_section = line == ".SH OPTIONEN"
        elif in_section and line in (".TP", ".TQ"):
            term_follows = True
        elif term_follows:
            term = re.sub(r"\\f[BIRP]", "", line).replace("\\-", "-").replace("\\&", "")
            options.update(OPTION.findall(term))
            term_follows = False
    return options


def completion_options(script, command):
    """What the completion offers for a word that is only "-": every option it knows."""
    words = f"({command} -)"
    out = subprocess.run(["bash", "--norc", "--noprofile", "-c",
                          f'source "$1"; COMP_WORDS={words}; COMP_CWORD=1; COMP_LINE="{command} -"; '
                          f'COMP_POINT=${{#COMP_LINE}}; _quarnel_listing; printf "%s\\n" "${{COMPREPLY[@]}}"',
                          "bash", script], capture_output=True, text=True, check=True).stdout
    return set(out.split())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--listing", required=True)
    parser.add_argument("--viewer")
    parser.add_argument("--manuals", required=True, help="the folder of the built manual pages")
    parser.add_argument("--completion", required=True)
    args = parser.parse_args()

    rows = [
        ("quarnel-listing", args.listing, "manual page", lambda: manual_options(f"{args.manuals}/quarnel-listing.1")),
        ("quarnel-listing", args.listing, "bash completion",
         lambda: completion_options(args.completion, "quarnel-listing")),
    ]
    if args.viewer:
        rows.append(("quarnel", args.viewer, "manual page", lambda: manual_options(f"{args.manuals}/quarnel.1")))

    passed = failed = 0
    for program, binary, place, options_of in rows:
        wanted, found = help_options(binary), options_of()
        missing, extra = sorted(wanted - found), sorted(found - wanted)
        if not wanted:
            print(f"FAIL {program}: --help lists no option")
            failed += 1
        elif missing or extra:
            print(f"FAIL {program} {place}: lacks {missing or 'nothing'}, has besides {extra or 'nothing'}")
            failed += 1
        else:
            print(f"ok   {program} {place}: the {len(wanted)} options of --help, no other")
            passed += 1
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
