#!/usr/bin/env python3
"""Every option a program's --help lists is in its manual page and in its bash completion, and
neither has any other; and after an option that takes a value the completion offers that value's
words (hex|text) or, for a placeholder (HEX, DATEI), no option. One row per program and place, so
that they cannot drift apart.

    option_drift.py --listing BIN --viewer BIN --manuals DIR --completion FILE
"""
import argparse
import re
import subprocess
import sys

OPTION = re.compile(r"(?<![\w-])(--?[A-Za-z][\w-]*|--(?=[\s,]|$))")


def help_table(program):
    """The usage's table: for each line that begins with an option, its options and the value they take."""
    text = subprocess.run([program, "--help"], capture_output=True, text=True, check=True,
                          env={"QT_QPA_PLATFORM": "offscreen", "ASAN_OPTIONS": "detect_leaks=0"}).stdout
    table = []
    for line in text.splitlines():
        if re.match(r"^( {2}-| {6}--)", line):
            column = re.split(r" {2,}", line.strip(), maxsplit=1)[0]
            words = column.replace(",", " ").split()
            options = [word for word in words if OPTION.fullmatch(word)]
            # The value is the word behind the options (where one blank alone parts it from the text).
            behind = words[len(options):len(options) + 1] if words[:len(options)] == options else []
            table.append((options, behind[0] if behind else ""))
    return table


def help_options(program):
    return {option for options, _ in help_table(program) for option in options}


def run_completion(script, command, words):
    """COMPREPLY for the command line `command words...`, the last word being completed."""
    quoted = " ".join(f"'{word}'" for word in [command, *words])
    out = subprocess.run(["bash", "--norc", "--noprofile", "-c",
                          f'source "$1"; COMP_WORDS=({quoted}); COMP_CWORD={len(words)}; '
                          f'_quarnel_listing; printf "%s\\n" "${{COMPREPLY[@]}}"',
                          "bash", script], capture_output=True, text=True, check=True).stdout
    return set(out.split())


def completion_values(script, command, program):
    """Where the completion after an option that takes a value differs from what --help says it takes."""
    wrong = set()
    for options, value in help_table(program):
        if not value:
            continue
        for option in options:
            if "|" in value:
                if run_completion(script, command, [option, ""]) != set(value.split("|")):
                    wrong.add(option)
            elif any(word.startswith("-") for word in run_completion(script, command, [option, "-"])):
                wrong.add(option)
    return wrong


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
    return run_completion(script, command, ["-"])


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
    wrong = completion_values(args.completion, "quarnel-listing", args.listing)
    if wrong:
        print(f"FAIL quarnel-listing bash completion: after {sorted(wrong)} it offers other than --help says")
        failed += 1
    else:
        print("ok   quarnel-listing bash completion: after each option with a value, what --help says it takes")
        passed += 1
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
