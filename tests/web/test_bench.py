"""The page's speed and weight: a 64 KB file of code opened and switched to its reassembly,
from the command to the repainted list, under 50 ms in headless Chromium; the page's files
under 400 KB compressed. The figures are printed; the time is the median of several runs."""
import gzip
import os
import statistics
import unittest

import fixtures
from browser import Context, fresh_page

RUNS = 7
LIMIT_MS = 50
WEIGHT_LIMIT = 400 * 1024
PAGE_FILES = ("index.html", "quarnel.css", "quarnel.js", "quarnel-core.js", "quarnel-core.wasm",
              "665.bmp", "666.bmp", "667.bmp", "668.bmp")

# From a click on the menu bar to the first frame painted after the shell's answer.
TIME_COMMAND = """
const [command, done] = arguments;
const start = performance.now();
document.querySelector(`#menubar [data-id='${command}']`).click();
const settle = () => quarnelPage.busy ? setTimeout(settle, 0)
    : requestAnimationFrame(() => setTimeout(() => done(performance.now() - start), 0));
settle();
"""

# From a file dropped on the window to the first frame painted with its listing.
TIME_DROP = """
const [name, bytes, done] = arguments;
const transfer = new DataTransfer();
transfer.items.add(new File([new Uint8Array(bytes)], name));
const start = performance.now();
document.getElementById('list').dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true}));
const settle = () => quarnelPage.busy || quarnelPage.lineCount === 0 ? setTimeout(settle, 0)
    : requestAnimationFrame(() => setTimeout(() => done(performance.now() - start), 0));
settle();
"""


def setUpModule():
    Context.put("fixtures/" + fixtures.CODE_64K_NAME, fixtures.code_64k())


class Benchmark(unittest.TestCase):
    def test_a_64k_file_of_code_opens_and_shows_its_reassembly_within_50_ms(self):
        code = list(fixtures.code_64k())
        opened, switched = [], []
        page = fresh_page("?file=samples/HALLO_2000_200C_2000.BIN")
        page.driver.set_script_timeout(30)
        for _ in range(RUNS):
            opened.append(page.driver.execute_async_script(TIME_DROP, fixtures.CODE_64K_NAME, code))
            switched.append(page.driver.execute_async_script(TIME_COMMAND, 1012))
            lines = page.script("return quarnelPage.lineCount")
            page.command(1011)
        open_ms, switch_ms = statistics.median(opened), statistics.median(switched)
        print(f"\n  64 KB of code: drop to painted hex dump {open_ms:.1f} ms, "
              f"Textansicht to painted reassembly of {lines} lines {switch_ms:.1f} ms (median of {RUNS})")
        self.assertGreater(lines, 20000)
        self.assertLess(open_ms + switch_ms, LIMIT_MS)


class Weight(unittest.TestCase):
    def test_the_page_weighs_under_400_kb_compressed(self):
        sizes = {}
        for name in PAGE_FILES:
            with open(os.path.join(Context.site, name), "rb") as source:
                sizes[name] = len(gzip.compress(source.read(), 9))
        total = sum(sizes.values())
        print(f"\n  page files compressed: {total / 1024:.1f} KB "
              f"(module {sizes['quarnel-core.wasm'] / 1024:.1f} KB)")
        self.assertLess(total, WEIGHT_LIMIT)


if __name__ == "__main__":
    unittest.main()
