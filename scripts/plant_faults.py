#!/usr/bin/env python3
"""Plants small slips in the sources one at a time and lists those the tests let through.

Each slip of scripts/plant_faults_slips.txt is the kind a hurried change
makes: one wrong entry in a table, a comparison or a bound off by one, a
statement left out, two arguments swapped. For each, a copy of the sources gets the slip, the copy is
built and the test suite runs; a slip that builds and passes every test
survived, and shows a gap in the tests (or is harmless, which the closing
note of the change that ran it says).

The copy and its build live in a folder of their own (build-faults/ by
default), built without the sanitizers and without Qt to be quick; with
--sanitize the build has them, which a slip that reads or writes a byte too
far needs to be seen at all (marked "(sanitizer)" there). This is slow and not
part of CI: `make planted-faults`.

There are three sets, each written after the tests that the one before
showed missing: the first (by default), --later and --gaps. The lists are
not tuned to pass. A slip whose text is no longer in its file (the code
changed) is reported as stale, not silently skipped.
"""

from __future__ import annotations

import argparse
import dataclasses
import os
import shutil
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


@dataclasses.dataclass(frozen=True)
class Slip:
    path: str  # relative to the root
    old: str  # must occur exactly once in the file
    new: str
    what: str
    sanitizer: bool = False  # only a build with the sanitizers can see it


SLIPS_FILE = ROOT / "scripts" / "plant_faults_slips.txt"
SETS = ("first", "later", "gaps")


def read_slips(path: Path) -> dict[str, list[Slip]]:
    """The three sets of the slips file, in its order (its first lines say how a slip is written)."""
    sets: dict[str, list[Slip]] = {name: [] for name in SETS}
    chosen: list[Slip] | None = None
    slip: dict | None = None

    def fault(number: int, what: str):
        sys.exit(f"plant_faults: {path.name}, line {number}: {what}")

    def finish(number: int):
        if slip is None:
            return
        if not slip["old"]:
            fault(number, "a slip without a text to replace")
        chosen.append(Slip(slip["path"], "\n".join(slip["old"]), "\n".join(slip["new"]), slip["what"],
                           slip["sanitizer"]))

    for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        if line != line.rstrip():
            fault(number, "a line ends in a blank")
        if line.startswith("-") or line.startswith("+"):
            if slip is None:
                fault(number, "a text outside a slip")
            if line[1:2] not in ("", " "):
                fault(number, "a blank goes between \"-\" or \"+\" and the text")
            texts = slip["old"] if line.startswith("-") else slip["new"]
            if line.startswith("-") and slip["new"]:
                fault(number, "a \"-\" line after the \"+\" lines")
            texts.append(line[2:])
            continue
        finish(number)
        slip = None
        if not line or line.startswith("#"):
            continue
        if line.startswith("[") and line.endswith("]"):
            if line[1:-1] not in sets:
                fault(number, f"no set {line}")
            chosen = sets[line[1:-1]]
        elif ": " in line:
            if chosen is None:
                fault(number, "a slip before its set")
            where, what = line.split(": ", 1)
            sanitizer = what.endswith(" (sanitizer)")
            slip = {"path": where, "what": what.removesuffix(" (sanitizer)"), "sanitizer": sanitizer,
                    "old": [], "new": []}
        else:
            fault(number, "neither a slip, a set nor a comment")
    finish(number)
    return sets


def run(command, cwd=None, timeout=None, env=None):
    return subprocess.run(command, cwd=cwd, timeout=timeout, env=env, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True, errors="replace")


def copy_tree(target: Path):
    """The tracked files and those not yet added, copied where they differ, so that builds stay incremental;
    what the sources no longer hold goes from the copy too."""
    listed = run(["git", "ls-files", "--cached", "--others", "--exclude-standard", "-z"], cwd=ROOT).stdout
    names = {name for name in listed.split("\0") if name and (ROOT / name).is_file()}
    for name in names:
        source = ROOT / name
        copy = target / name
        if copy.is_file() and copy.read_bytes() == source.read_bytes():
            continue
        copy.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy(source, copy)  # stamped now, so that the build takes it whatever the source's time
    for copy in [path for path in target.rglob("*") if path.is_file()]:
        if copy.relative_to(target).as_posix() not in names:
            copy.unlink()


def configure(tree: Path, build: Path, sanitize: bool):
    command = ["cmake", "-S", str(tree), "-B", str(build), "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Debug",
               "-DCMAKE_CXX_FLAGS_DEBUG=-O1", "-DQUARNEL_QT=OFF", "-DQUARNEL_TESTS=ON",
               f"-DQUARNEL_SANITIZE={'ON' if sanitize else 'OFF'}"]
    if shutil.which("ccache"):
        command.append("-DCMAKE_CXX_COMPILER_LAUNCHER=ccache")
    result = run(command)
    if result.returncode != 0:
        sys.exit("plant_faults: configuring failed\n" + result.stdout)


def build_copy(build: Path, jobs: int) -> bool:
    return run(["cmake", "--build", str(build), "-j", str(jobs)], timeout=1800).returncode == 0


def suite_passes(build: Path, jobs: int) -> tuple[bool, str]:
    """True when every test passes; else the first that failed."""
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0:abort_on_error=1", UBSAN_OPTIONS="halt_on_error=1",
               QT_QPA_PLATFORM="offscreen")
    try:
        result = run(["ctest", "--test-dir", str(build), "-j", str(jobs), "--timeout", "120", "--stop-on-failure",
                      "-E", "^NamingRule"], env=env, timeout=1800)
    except subprocess.TimeoutExpired:
        return False, "(the suite ran out of time)"
    if result.returncode == 0:
        return True, ""
    failed = [line.strip() for line in result.stdout.splitlines() if "***" in line or "(Failed)" in line]
    return False, failed[0] if failed else "(failed)"


def plant(slip: Slip, tree: Path) -> str | None:
    """Writes the slip into the copy; returns the original text, or None when the slip is stale."""
    path = tree / slip.path
    if not path.is_file():
        return None
    original = path.read_text(encoding="utf-8")
    if original.count(slip.old) != 1:
        return None
    path.write_text(original.replace(slip.old, slip.new), encoding="utf-8")
    return original


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(ROOT / "build-faults"), help="folder for the copy and its build")
    parser.add_argument("--jobs", type=int, default=4, help="build and test jobs (at most 4 on a shared machine)")
    parser.add_argument("--sanitize", action="store_true", help="build with AddressSanitizer and UBSan")
    parser.add_argument("--only", default="", help="only the slips whose file or description holds this text")
    parser.add_argument("--sanitizer-slips", action="store_true", help="only the slips that need the sanitizers")
    parser.add_argument("--later", action="store_true", help="the second set of slips instead of the first")
    parser.add_argument("--gaps", action="store_true", help="the third set of slips instead of the first")
    parser.add_argument("--list", action="store_true", help="list the slips and stop")
    options = parser.parse_args()

    sets = read_slips(SLIPS_FILE)
    chosen = sets["gaps"] if options.gaps else sets["later"] if options.later else sets["first"]
    slips = [s for s in chosen if (options.only in s.path or options.only in s.what)
             and (s.sanitizer or not options.sanitizer_slips)]
    if options.list:
        for slip in slips:
            print(f"{slip.path}: {slip.what}{' (sanitizer)' if slip.sanitizer else ''}")
        return 0

    folder = Path(options.build).resolve()
    tree = folder / "tree"
    build = folder / ("build-sanitize" if options.sanitize else "build")
    tree.mkdir(parents=True, exist_ok=True)
    copy_tree(tree)
    configure(tree, build, options.sanitize)
    print(f"plant_faults: building the copy in {build}", flush=True)
    if not build_copy(build, options.jobs):
        sys.exit("plant_faults: the copy does not build without a slip")
    passes, failed = suite_passes(build, options.jobs)
    if not passes:
        sys.exit(f"plant_faults: the suite fails without a slip: {failed}")

    outcomes = []
    for number, slip in enumerate(slips, 1):
        started = time.monotonic()
        original = plant(slip, tree)
        if original is None:
            outcome, detail = "stale", "its text is not once in the file"
        else:
            try:
                if not build_copy(build, options.jobs):
                    outcome, detail = "refused by the build", ""
                else:
                    passes, failed = suite_passes(build, options.jobs)
                    outcome, detail = ("SURVIVED", "") if passes else ("caught", failed)
            finally:
                (tree / slip.path).write_text(original, encoding="utf-8")
        outcomes.append((slip, outcome, detail))
        print(f"[{number}/{len(slips)}] {outcome:20} {slip.path}: {slip.what}"
              f"{' (sanitizer)' if slip.sanitizer else ''}  {time.monotonic() - started:.0f} s"
              f"{'  ' + detail if detail else ''}", flush=True)
    build_copy(build, options.jobs)  # leave the copy's build without a slip

    counted = [o for o in outcomes if o[1] != "stale"]
    survivors = [o for o in counted if o[1] == "SURVIVED"]
    lines = [f"planted {len(counted)} slips ({'with' if options.sanitize else 'without'} the sanitizers): "
             f"{len(survivors)} survived ({100 * len(survivors) / max(1, len(counted)):.0f} %), "
             f"{sum(o[1] == 'refused by the build' for o in counted)} refused by the build, "
             f"{len(outcomes) - len(counted)} stale"]
    lines += [f"  survived: {s.path}: {s.what}{' (sanitizer)' if s.sanitizer else ''}" for s, _, _ in survivors]
    lines += [f"  stale: {s.path}: {s.what}" for s, o, _ in outcomes if o == "stale"]
    report = "\n".join(lines) + "\n"
    chosen_name = "-gaps" if options.gaps else "-later" if options.later else ""
    name = "report" + chosen_name + ("-sanitize" if options.sanitize else "") + ".txt"
    (folder / name).write_text(report, encoding="utf-8")
    print(report, end="")
    return 0


if __name__ == "__main__":
    sys.exit(main())
