"""Saving downloads the listing byte for byte as quarnel-listing -o writes it; printing lays the
listing out with the shell's page layout onto the pages the browser prints."""
import os
import shutil
import subprocess
import tempfile
import time
import unittest

from browser import Context, fresh_page, wait_for

SAVE_TITLE = "Speichern als ASCII-Text"
SAVED_CAPTION = "Listing wurde als ASCII-Text gespeichert"
# A4 portrait less 10 mm margins, in CSS pixels: the page layout's geometry on it.
PAGE_WIDTH, PAGE_HEIGHT = 718, 1047
LINE_STEP, LEFT_EDGE, TOP = 14, 86, 52            # 2 %, 12 % of the width, 5 % of the height
FOOTER_LEFT, FOOTER_LINE = 359, 1026              # 50 % of the width, 98 % of the height
LONG_LINE = "".join(chr(ord("A") + i % 26) for i in range(100))
CONTINUATION = " " * 31 + "//"


def setUpModule():
    # 70 lines, the fifth of them 100 characters long: two pages in portrait.
    lines = [f"ZEILE {i:02d}" for i in range(70)]
    lines[4] = LONG_LINE
    Context.put("fixtures/SEITEN.TXT", "".join(line + "\r\n" for line in lines).encode("ascii"))


def listing_file(*arguments):
    """What quarnel-listing -o writes for the arguments."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "out.txt")
        subprocess.run([Context.listing_tool, "-o", out, *arguments], check=True)
        with open(out, "rb") as saved:
            return saved.read()


def downloaded(name):
    path = os.path.join(Context.downloads, name)
    wait_for(lambda: os.path.exists(path) and not os.path.exists(path + ".crdownload"), f"the download {name}")
    time.sleep(0.1)
    with open(path, "rb") as saved:
        return saved.read()


class Save(unittest.TestCase):
    def setUp(self):
        shutil.rmtree(Context.downloads)
        os.makedirs(Context.downloads)

    def save(self, page, expected_proposal):
        page.button(1007)
        classes, caption, _ = page.dialog()
        self.assertIn("save-file", classes)
        self.assertEqual(caption, SAVE_TITLE)
        self.assertEqual(page.script("return document.querySelector('dialog[open] input.name').value"),
                         expected_proposal)
        page.press("Speichern")
        self.assertEqual(page.answer("OK"), (SAVED_CAPTION, expected_proposal))
        return downloaded(expected_proposal)

    def test_each_view_downloads_the_bytes_quarnel_listing_writes(self):
        sample = os.path.join(Context.samples, "SPIEL_2000_27FF_2000.BIN")
        cases = [
            ((), ("-v", "hex")),
            ((1012,), ("-v", "text")),
            ((1012, 1006), ("-v", "text", "--oem")),
            ((994,), ("-v", "hex", "--checksum")),
        ]
        for commands, arguments in cases:
            with self.subTest(arguments=arguments):
                self.setUp()
                page = fresh_page("?file=samples/SPIEL_2000_27FF_2000.BIN")
                for command in commands:
                    page.command(command)
                self.assertEqual(self.save(page, "SPIEL_2000_27FF_2000.TXT"), listing_file(*arguments, sample))

    def test_a_text_with_umlauts_is_saved_in_the_listing_s_own_bytes(self):
        page = fresh_page("?file=samples/LIESMICH.TXT")
        page.command(1012)
        saved = self.save(page, "LIESMICH.TXT")
        self.assertEqual(saved, listing_file("-v", "text", os.path.join(Context.samples, "LIESMICH.TXT")))
        self.assertTrue(saved.endswith(b"\r\n"))

    def test_a_name_typed_in_the_box_is_the_download_s_name(self):
        page = fresh_page("?file=samples/HALLO_2000_200C_2000.BIN")
        page.button(1007)
        page.type_into_dialog("hallo-dump")
        page.press("Speichern")
        self.assertEqual(page.answer("OK"), (SAVED_CAPTION, "hallo-dump"))
        self.assertEqual(downloaded("hallo-dump"),
                         listing_file("-v", "hex", os.path.join(Context.samples, "HALLO_2000_200C_2000.BIN")))

    def test_the_assembler_source_downloads_as_quarnel_listing_writes_it(self):
        sample = os.path.join(Context.samples, "SPIEL_2000_27FF_2000.BIN")
        page = fresh_page("?file=samples/SPIEL_2000_27FF_2000.BIN")
        page.command(1012)
        page.command(1014)
        classes, caption, _ = page.dialog()
        self.assertEqual(caption, "Als Quelltext sichern")
        self.assertEqual(page.script("return document.querySelector('dialog[open] input.name').value"),
                         "SPIEL_2000_27FF_2000.ASM")
        page.press("Speichern")
        self.assertEqual(page.answer("OK"), ("Quelltext wurde gespeichert", "SPIEL_2000_27FF_2000.ASM"))
        self.assertEqual(downloaded("SPIEL_2000_27FF_2000.ASM"), listing_file("--source", sample))

    def test_cancelled_or_empty_nothing_is_saved(self):
        page = fresh_page("?file=samples/HALLO_2000_200C_2000.BIN")
        page.button(1007)
        page.press("Abbrechen")
        self.assertFalse(page.dialog_open())
        page.button(1004)
        page.press("Abbrechen")
        page.button(1007)
        self.assertEqual(page.answer("OK"), ("Fehler!", "Nichts da zum Sichern :-)"))
        time.sleep(0.3)
        self.assertEqual(os.listdir(Context.downloads), [])


class Print(unittest.TestCase):
    def print_listing(self, page, pages_announced):
        page.script("window.printed = 0; window.print = () => { window.printed += 1; };")
        page.button(1003)
        self.assertEqual(page.answer("Ja"), ("Drucken?", f"Voraussichtliche Seitenanzahl: {pages_announced}"))
        wait_for(lambda: page.script("return window.printed") == 1, "the browser's print")
        return page.script(
            "return [...document.querySelectorAll('#print-area .print-page')].map(p => [...p.children].map(c =>"
            " c.classList.contains('print-text') ? [c.textContent, parseInt(c.style.left), parseInt(c.style.top)]"
            " : ['rule', parseInt(c.style.left), parseInt(c.style.top), parseInt(c.style.width)]))")

    def test_pages_carry_the_header_the_wrapped_line_and_the_page_numbers(self):
        page = fresh_page("?file=fixtures/SEITEN.TXT")
        page.command(1012)
        printed = self.print_listing(page, 2)
        self.assertEqual(len(printed), 2)
        first, second = printed
        self.assertEqual(first[0], ["SEITEN.TXT", LEFT_EDGE, TOP])
        self.assertEqual(first[1], ["rule", LEFT_EDGE, TOP + LINE_STEP, 682 - LEFT_EDGE])
        self.assertEqual(first[2], ["ZEILE ØØ", LEFT_EDGE, TOP + 3 * LINE_STEP])
        wrapped = first[6:8]
        self.assertEqual(wrapped, [[LONG_LINE[:78], LEFT_EDGE, TOP + 7 * LINE_STEP],
                                   [CONTINUATION + LONG_LINE[78:], LEFT_EDGE, TOP + 8 * LINE_STEP]])
        self.assertEqual(first[-1], ["Seite -1-", FOOTER_LEFT, FOOTER_LINE])
        self.assertEqual(second[0][1:], [LEFT_EDGE, TOP])
        self.assertEqual(second[-1], ["Seite -2-", FOOTER_LEFT, FOOTER_LINE])
        texts = [item[0] for sheet in printed for item in sheet if item[0] != "rule"]
        self.assertEqual(sum(1 for text in texts if text.startswith("ZEILE")), 69)
        self.assertEqual(page.script("return getComputedStyle(document.querySelector('.print-text')).fontWeight"),
                         "700")

    def test_a_page_of_its_own_has_no_page_number(self):
        page = fresh_page("?file=samples/HALLO_2000_200C_2000.BIN")
        printed = self.print_listing(page, 1)
        self.assertEqual(len(printed), 1)
        self.assertFalse([item for item in printed[0] if str(item[0]).startswith("Seite")])

    def test_no_means_nothing_printed_and_an_empty_window_has_nothing_to_print(self):
        page = fresh_page("?file=samples/HALLO_2000_200C_2000.BIN")
        page.script("window.printed = 0; window.print = () => { window.printed += 1; };")
        page.button(1003)
        page.answer("Nein")
        page.button(1004)
        page.press("Abbrechen")
        page.button(1003)
        self.assertEqual(page.answer("OK"), ("Fehler!", "Nichts da zum Drucken :-)"))
        self.assertEqual(page.script("return window.printed"), 0)


if __name__ == "__main__":
    unittest.main()
