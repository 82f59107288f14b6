#!/usr/bin/python3
"""How long a collection of 651 files takes to become a site, and its catalogue to load.

    site_bench.py --listing build-bench/bin/quarnel-listing --web-page build-web --samples samples

The collection is made here, shaped like the public one: 651 files in 24 folders, 84 of them with
blanks in their names, a third of them 64 KB programs, the rest the samples' kinds. It prints the
median of several runs of quarnel-listing --site, and of several loads of katalog.html in headless
Chromium from the navigation's start to the filled table; then it checks that every link of the
catalogue leads, through the viewer's own reading of ?file=, to a file the server has. The figures
are the goal's (under 2 s and under 200 ms) but nothing fails on them: this is a benchmark.
"""
import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))

from browser import Context, wait_for  # noqa: E402

FILES = 651
FOLDERS = 24
WITH_BLANKS = 84
RUNS = 5
LOADS = 7

# Every link of the catalogue as the viewer reads it: the ?file= parameter, resolved against the
# page, fetched from the same site; the links to a copy directly. The names of those that fail.
CHECK_LINKS = """
const done = arguments[arguments.length - 1];
const links = [...document.querySelectorAll('#rows a')];
Promise.all(links.map(async (a) => {
  const url = new URL(a.href);
  const file = url.searchParams.get('file');
  const target = file === null ? url : new URL(file, url);
  const response = await fetch(target, {method: 'HEAD'});
  return response.ok ? null : a.textContent;
})).then((failed) => done([links.length, failed.filter((name) => name !== null)]));
"""


def make_collection(root, samples):
    sample_files = sorted(os.path.join(samples, name) for name in os.listdir(samples)
                          if not name.endswith(".py") and not name.startswith(".") and os.path.isfile(os.path.join(samples, name)))
    rng = random.Random(651)
    for index in range(FILES):
        folder = os.path.join(root, f"Ordner {index % FOLDERS:02d}" if index % 3 else f"Kassette_{index % FOLDERS:02d}")
        os.makedirs(folder, exist_ok=True)
        blank = " " if index < WITH_BLANKS else "_"
        if index % 3 == 0:
            name = f"PROG{blank}{index:03d}_{rng.randrange(0x10000):04X}_FFFF_0000.BIN"
            data = b"\xDF\x0C" + rng.randbytes(65534)
        else:
            source = sample_files[index % len(sample_files)]
            stem, extension = os.path.splitext(os.path.basename(source))
            name = f"{stem}{blank}{index:03d}{extension}"
            with open(source, "rb") as sample:
                data = sample.read()
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--listing", required=True)
    parser.add_argument("--web-page", required=True)
    parser.add_argument("--samples", required=True)
    args = parser.parse_args()

    Context.start(args.web_page, args.listing, args.samples)
    try:
        collection = os.path.join(Context.work, "Sammlung")
        make_collection(collection, os.path.abspath(args.samples))
        site = os.path.join(Context.site, "bench-seite")
        writes = []
        for _ in range(RUNS):
            shutil.rmtree(site, ignore_errors=True)
            start = time.perf_counter()
            subprocess.run([Context.listing_tool, "--site", site, "--web-page", Context.site, collection], check=True)
            writes.append(time.perf_counter() - start)
        loads = []
        for _ in range(LOADS):
            Context.driver.get(Context.url + "reset.html")
            Context.driver.get(Context.url + "bench-seite/katalog.html")
            wait_for(lambda: Context.driver.execute_script("return document.body.dataset.ready === '1'"),
                     "the catalogue")
            loads.append(float(Context.driver.execute_script("return document.body.dataset.readyMs")))
        rows = Context.driver.execute_script("return document.querySelectorAll('#rows tr').length")
        Context.driver.set_script_timeout(60)
        links, failed = Context.driver.execute_async_script(CHECK_LINKS)
        print(f"site of {rows} files: written in {statistics.median(writes) * 1000:.0f} ms "
              f"(median of {RUNS}, slowest {max(writes) * 1000:.0f} ms); "
              f"catalogue loaded in {statistics.median(loads):.0f} ms (median of {LOADS}, slowest {max(loads):.0f} ms) "
              f"from the navigation's start to the filled table; {links} links, {len(failed)} lead nowhere")
        for name in failed:
            print(f"  no file behind the link of {name}")
        return 0 if rows == FILES and links == FILES and not failed else 1
    finally:
        Context.stop()


if __name__ == "__main__":
    sys.exit(main())
