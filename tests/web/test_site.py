"""A collection's site as quarnel-listing --site writes it: the samples and a tree of awkward names
(blanks, umlauts, quotes, markup, the characters a URL reads as its own). The catalogue shows every
name as text, sorts by any column, filters as one types, and each name opens its file in the
viewer with the listing quarnel-listing gives for it."""
import os
import subprocess
import unittest
import urllib.parse

from browser import Context, Page, fresh_page, wait_for
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

SITE = "sammlung-seite"
AWKWARD = "Krumme-Namen"
# Name, bytes: each a file the viewer lists. A name the viewer's ?file= cannot carry ("?" and "#" end
# a URL's path) is linked to its copy instead (VIEWERLESS).
AWKWARD_FILES = {
    "FORTH-AC1  4000 5FFF 0000.BIN": b"\xDF\x0C\xC9" + bytes(range(0x30, 0x3A)),
    "Käse&Brot.TXT": b"K\xE4se\r\nBrot\r\n\x03",
    "\"Zitat\"'eins'.TXT": b"Zitat\r\n",
    "<img src=x onerror=window.pwned=1>.TXT": b"<script>window.pwned=2</script>\r\n",
    "<b>&amp;<i>.TXT": b"<b>fett</b> &amp; &lt;\r\n",
    "100%.BIN": bytes(range(0x41, 0x5B)) + b"\x0A",
    "Nr#1?.BIN": b"\x00\x01\x02",
    "Unter-Ordner/ÜBER.BIN": b"\xC3\x00\x20",
}
VIEWERLESS = {"Nr#1?.BIN"}
VIEWER_POLICY = ("default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; connect-src 'self'; img-src 'self'; "
                 "style-src 'self'; base-uri 'none'; form-action 'none'; require-trusted-types-for 'script'; "
                 "trusted-types 'none'")


def listing(*arguments):
    done = subprocess.run([Context.listing_tool, *arguments], check=True, capture_output=True)
    return done.stdout.decode("utf-8").split("\n")[:-1]


def catalogue_kinds(folder):
    """path -> kind, as quarnel-listing --catalog sees the folder."""
    rows = listing("--catalog", folder)
    header = rows[0].split("\t")
    return {fields[0]: fields[header.index("kind")] for fields in (row.split("\t") for row in rows[1:])}


def setUpModule():
    collection = os.path.join(Context.work, "sammlung")
    awkward = os.path.join(collection, AWKWARD)
    for name, data in AWKWARD_FILES.items():
        path = os.path.join(awkward, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(data)
    subprocess.run([Context.listing_tool, "--site", os.path.join(Context.site, SITE), "--web-page", Context.site,
                    Context.samples, awkward], check=True)


class Catalogue:
    def __init__(self, query=""):
        # A fresh visit: the viewer's preferences from other tests are gone.
        fresh_page("?file=samples/HALLO_2000_200C_2000.BIN")
        self.driver = Context.driver
        self.driver.get(Context.url + SITE + "/katalog.html" + query)
        wait_for(lambda: self.script("return document.body.dataset.ready === '1'"), "the catalogue")

    def script(self, code, *args):
        return self.driver.execute_script(code, *args)

    def rows(self, shown_only=True):
        """The rows in the table's order, each its nine cells' texts."""
        return self.script("return [...document.querySelectorAll('#rows tr')].filter(r => !arguments[0] || !r.hidden)"
                           ".map(r => [...r.cells].map(c => c.textContent))", shown_only)

    def column(self, index):
        return [row[index] for row in self.rows()]

    def sort(self, title):
        self.driver.find_element(By.XPATH, f"//th/button[.='{title}']").click()

    def type_filter(self, text):
        field = self.driver.find_element(By.ID, "filter")
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(Keys.BACKSPACE)
        if text:
            field.send_keys(text)

    def link(self, folder, name):
        for row in self.driver.find_elements(By.CSS_SELECTOR, "#rows tr"):
            cells = row.find_elements(By.TAG_NAME, "td")
            if cells[0].text == folder and cells[1].text == name:
                return cells[1].find_element(By.TAG_NAME, "a")
        raise AssertionError(f"no row {folder}/{name}")


def sample_names():
    return sorted(name for name in os.listdir(Context.samples) if not name.startswith("."))


class Rows(unittest.TestCase):
    def test_every_file_is_a_row_with_its_name_as_text(self):
        catalogue = Catalogue()
        samples_folder = os.path.basename(Context.samples)
        expected = {(samples_folder, name) for name in sample_names()}
        expected |= {(AWKWARD + ("/Unter-Ordner" if "/" in name else ""), name.split("/")[-1]) for name in AWKWARD_FILES}
        self.assertEqual({(row[0], row[1]) for row in catalogue.rows()}, expected)
        self.assertEqual(catalogue.script("return document.getElementById('count').textContent"),
                         f"{len(expected)} Dateien")
        # The markup in names and bytes stayed text: nothing ran, no element came of it.
        self.assertIsNone(catalogue.script("return window.pwned"))
        self.assertEqual(catalogue.script("return document.querySelectorAll('img, script:not([src])').length"), 0)

    def test_a_row_holds_what_the_catalogue_of_quarnel_listing_holds(self):
        catalogue = Catalogue()
        rows = {(row[0], row[1]): row for row in catalogue.rows()}
        piep = rows[(os.path.basename(Context.samples), "PIEP.Z80")]
        # PIEP.Z80: 46 bytes, a z80 header 3000h to 300Dh, start 3000h, name PIEP, CRC A632h.
        self.assertEqual(piep[2:], ["MC-Programm", "46", "3000", "300D", "3000", "PIEP", "A632"])
        kinds = catalogue_kinds(os.path.join(Context.work, "sammlung", AWKWARD))
        for (folder, name), row in rows.items():
            if folder.startswith(AWKWARD):
                with self.subTest(name=name):
                    path = os.path.join(Context.work, "sammlung", folder, name)
                    self.assertEqual(row[2], kinds[path])
                    self.assertEqual(row[3], str(os.path.getsize(path)))

    def test_every_link_leads_to_its_copy_as_the_viewer_reads_it(self):
        catalogue = Catalogue()
        Context.driver.set_script_timeout(30)
        # The ?file= parameter as the viewer takes it (decoded), resolved against the page and fetched.
        fetched = Context.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const links = [...document.querySelectorAll('#rows a')];
            Promise.all(links.map(async (a) => {
              const link = new URL(a.href);
              const file = link.searchParams.get('file');
              // As the viewer fetches it: the path as it is, a "%" in it part of the name.
              const target = file === null ? link : new URL(file.replace(/%/g, '%25'), a.href);
              const response = await fetch(target);
              const size = response.ok ? new Uint8Array(await response.arrayBuffer()).length : -1;
              return [a.textContent, file, decodeURIComponent(target.pathname), size];
            })).then(done);""")
        self.assertEqual(len(fetched), len(catalogue.rows()))
        for name, file, path, size in fetched:
            with self.subTest(name=name):
                self.assertEqual(file is None, name in VIEWERLESS)
                self.assertEqual(path.split("/")[-1], name)
                if file is not None:
                    self.assertEqual(file.split("/")[-1], name)
                self.assertEqual(size, os.path.getsize(os.path.join(Context.site, path.lstrip("/"))))

    def test_the_page_keeps_the_viewers_policy_and_loads_only_from_its_own_site(self):
        catalogue = Catalogue()
        policy = catalogue.script("return document.querySelector('meta[http-equiv=Content-Security-Policy]').content")
        self.assertEqual(policy, VIEWER_POLICY.replace(" 'wasm-unsafe-eval'", ""))
        origins = catalogue.script("return performance.getEntriesByType('resource').map(e => new URL(e.name).origin)")
        self.assertEqual(set(origins), {Context.url.rstrip("/")})
        errors = [entry for entry in Page().browser_errors() if SITE in entry["message"]]
        self.assertEqual(errors, [])


class Sorting(unittest.TestCase):
    def test_by_size_as_numbers_up_then_down(self):
        catalogue = Catalogue()
        catalogue.sort("Größe")
        sizes = [int(size) for size in catalogue.column(3)]
        self.assertEqual(sizes, sorted(sizes))
        self.assertEqual(catalogue.script("return document.querySelector('th[data-column=\"3\"]')"
                                          ".getAttribute('aria-sort')"), "ascending")
        catalogue.sort("Größe")
        self.assertEqual([int(size) for size in catalogue.column(3)], sorted(sizes, reverse=True))

    def test_by_name_in_german_order_and_by_crc(self):
        catalogue = Catalogue()
        catalogue.type_filter(AWKWARD)
        catalogue.sort("Name")
        # Punctuation before symbols before digits before letters; Ü among the U.
        self.assertEqual(catalogue.column(1), ["\"Zitat\"'eins'.TXT", "<b>&amp;<i>.TXT",
                                               "<img src=x onerror=window.pwned=1>.TXT", "100%.BIN",
                                               "FORTH-AC1  4000 5FFF 0000.BIN", "Käse&Brot.TXT", "Nr#1?.BIN",
                                               "ÜBER.BIN"])
        catalogue.type_filter("")
        catalogue.sort("CRC")
        crcs = catalogue.column(8)
        self.assertEqual(crcs, sorted(crcs))
        self.assertEqual(len(crcs), len(sample_names()) + len(AWKWARD_FILES))


class Filtering(unittest.TestCase):
    def test_rows_narrow_as_one_types_in_any_column(self):
        catalogue = Catalogue()
        total = len(catalogue.rows())
        samples_folder = os.path.basename(Context.samples)
        kinds = catalogue_kinds(Context.samples)
        framed = {os.path.basename(path) for path, kind in kinds.items() if "Startrahmen" in kind}
        self.assertTrue(framed)
        cases = [
            ("käse", {"Käse&Brot.TXT"}),                 # a name, without regard to case
            ("PIEP", {"PIEP.Z80"}),                      # name and z80 name
            ("Startrahmen", framed),                     # the kind
            ("unter-ordner", {"ÜBER.BIN"}),              # the folder
            ("<img", {"<img src=x onerror=window.pwned=1>.TXT"}),
            ("kein solcher Name", set()),
        ]
        for text, names in cases:
            with self.subTest(text=text):
                catalogue.type_filter(text)
                self.assertEqual({row[1] for row in catalogue.rows()}, names)
                self.assertEqual(catalogue.script("return document.getElementById('count').textContent"),
                                 f"{len(names)} von {total} Dateien")
        catalogue.type_filter("")
        self.assertEqual(len(catalogue.rows()), total)
        self.assertIn((samples_folder, "PIEP.Z80"), {(row[0], row[1]) for row in catalogue.rows()})


class Links(unittest.TestCase):
    def open(self, folder, name):
        catalogue = Catalogue()
        link = catalogue.link(folder, name)
        href = link.get_attribute("href")
        link.click()
        page = Page()
        wait_for(lambda: page.script("return document.body.dataset.loaded === '1'"), "the viewer")
        wait_for(lambda: page.started() or page.dialog_open(), "start-up")
        return page, href

    def test_a_sample_opens_in_the_viewer_as_quarnel_listing_lists_it(self):
        name = "SPIEL_2000_27FF_2000.BIN"
        page, href = self.open(os.path.basename(Context.samples), name)
        self.assertEqual(urllib.parse.urlsplit(href).path, "/" + SITE + "/index.html")
        self.assertEqual(page.field(1002), name)
        self.assertEqual(page.lines(), listing("-v", "hex", os.path.join(Context.samples, name)))
        page.command(1012)
        self.assertEqual(page.lines(), listing("-v", "text", os.path.join(Context.samples, name)))

    def test_awkward_names_open_their_own_file(self):
        for relative in (name for name in AWKWARD_FILES if name not in VIEWERLESS):
            folder = AWKWARD + ("/" + relative.rsplit("/", 1)[0] if "/" in relative else "")
            name = relative.split("/")[-1]
            with self.subTest(name=name):
                page, _ = self.open(folder, name)
                self.assertFalse(page.dialog_open(), name)
                self.assertEqual(page.lines(),
                                 listing("-v", "hex", os.path.join(Context.work, "sammlung", AWKWARD, relative)))
                self.assertEqual(page.field(1002), name)
                self.assertIsNone(page.script("return window.pwned"))


if __name__ == "__main__":
    unittest.main()
