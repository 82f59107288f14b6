"""Opening a file: linked from the page's own site, chosen in the open dialog, dropped on the
window; and the refusals: another site's address, a file too long, a file that is not there."""
import os
import unittest

import fixtures
from browser import Context, Page, fresh_page, wait_for

OPEN_TITLE = "Zu betrachtende Datei auswählen:"
NO_FILE = "(keine Datei geladen)"
REFUSED = "Es lassen sich nur Dateien dieser Seite öffnen (ein relativer Pfad ohne Schema und Host)."

# The hex dump's example at 1800h in the viewer's defaults (AC1 umlauts, ASCII column).
HEX_EXAMPLE_LINES = [
    "18ØØh: 3Ø 31 32 33 34 35 36 37  38 39 3A 3B 3C 3D 3E 3F | Ø123456789:;<=>?",
    "181Øh: 41 42 ØA                                         | AB.",
    " ",
    "Prüfsumme : CRC (SDLC) = %04X" % fixtures.crc16_sdlc(fixtures.HEX_EXAMPLE),
]


def setUpModule():
    Context.put("fixtures/" + fixtures.HEX_EXAMPLE_NAME, fixtures.HEX_EXAMPLE)
    Context.put("fixtures/" + fixtures.TOO_LONG_NAME, fixtures.TOO_LONG)


class WithoutServer(unittest.TestCase):
    def test_the_page_opened_from_the_disk_says_it_needs_a_web_server(self):
        Context.driver.get("file://" + os.path.join(Context.site, "index.html"))
        page = Page()
        wait_for(lambda: page.script("return !document.getElementById('ended').hidden"), "the notice")
        self.assertIn("Webserver", page.script("return document.getElementById('ended-text').textContent"))


class LinkedFile(unittest.TestCase):
    def test_a_linked_file_of_the_site_is_listed_as_the_hex_dump(self):
        page = fresh_page("?file=fixtures/" + fixtures.HEX_EXAMPLE_NAME)
        self.assertEqual(page.lines(), HEX_EXAMPLE_LINES)
        self.assertEqual(page.rows(), HEX_EXAMPLE_LINES)
        self.assertEqual(page.field(1002), fixtures.HEX_EXAMPLE_NAME)
        self.assertEqual(page.field(1031), "4 Zeilen")
        self.assertEqual(page.field(1020), HEX_EXAMPLE_LINES[-1])
        self.assertEqual(page.field(1025), "        0  1  2  3  4  5  6  7   8  9  A  B  C  D  E  F")
        self.assertEqual(page.caption(), "Quarnel Vers. 1.4c")
        self.assertEqual(page.selected(), 0)

    def test_addresses_of_other_sites_are_refused_and_never_fetched(self):
        refused = [
            "http://127.0.0.1:9/X.BIN",
            "https://example.org/X.BIN",
            "//example.org/X.BIN",
            "javascript:alert(1)",
            "data:application/octet-stream,AB",
            "\\\\example.org\\X.BIN",
            "/\\example.org/X.BIN",
            " //example.org/X.BIN",
            "/\t/example.org/X.BIN",
        ]
        for parameter in refused:
            with self.subTest(parameter=parameter):
                Context.requests.clear()
                page = fresh_page("?" + _query(parameter))
                self.assertEqual(page.answer("OK"), ("Fehler!", REFUSED))
                # Start-up goes on as without an argument: the open dialog asks.
                self.assertEqual(page.dialog()[1], OPEN_TITLE)
                page.press("Abbrechen")
                self.assertEqual(page.field(1002), NO_FILE)
                fetched = [path for path in Context.requests
                           if not path.startswith("/?") and ("example.org" in path or path.endswith("X.BIN"))]
                self.assertEqual(fetched, [])

    def test_a_linked_file_that_is_not_there_cannot_be_opened(self):
        page = fresh_page("?file=fixtures/FEHLT.BIN")
        # The reason follows on a line of its own, as in the Linux viewer.
        self.assertEqual(page.answer("OK"), ("Fehler!", "Dateiöffnen fehlgeschlagen!\nDie Datei wurde nicht gefunden."))
        self.assertEqual(page.field(1002), "FEHLT.BIN")
        self.assertEqual(page.lines(), [])

    def test_a_file_one_byte_too_long_is_refused(self):
        page = fresh_page("?file=fixtures/" + fixtures.TOO_LONG_NAME)
        self.assertEqual(page.answer("OK"), ("Fehler!", "Datei zu lang (max. 64KB)!"))
        self.assertEqual(page.field(1002), NO_FILE)
        self.assertEqual(page.lines(), [])


class OpenDialog(unittest.TestCase):
    def test_without_a_link_the_open_dialog_asks_at_start(self):
        page = fresh_page()
        self.assertEqual(page.dialog()[1], OPEN_TITLE)
        page.choose_file(os.path.join(Context.site, "fixtures", fixtures.HEX_EXAMPLE_NAME))
        self.assertEqual(page.lines(), HEX_EXAMPLE_LINES)
        self.assertEqual(page.field(1002), fixtures.HEX_EXAMPLE_NAME)

    def test_cancelled_at_start_the_window_shows_no_file(self):
        page = fresh_page()
        page.press("Abbrechen")
        self.assertEqual(page.field(1002), NO_FILE)
        self.assertEqual(page.lines(), [])
        for command in (1011, 1012, 1005, 1006):
            with self.subTest(command=command):
                self.assertEqual(page.menu_state(command)[0], False)

    def test_the_open_button_closes_the_file_and_asks_for_another(self):
        page = fresh_page("?file=fixtures/" + fixtures.HEX_EXAMPLE_NAME)
        page.button(1004)
        self.assertEqual(page.dialog()[1], OPEN_TITLE)
        self.assertEqual(page.field(1002), NO_FILE)
        page.choose_file(os.path.join(Context.samples, "HALLO_2000_200C_2000.BIN"))
        self.assertEqual(page.field(1002), "HALLO_2000_200C_2000.BIN")
        self.assertEqual(page.lines()[0][:7], "2ØØØh: ")

    def test_the_open_dialog_cancelled_leaves_no_file(self):
        page = fresh_page("?file=fixtures/" + fixtures.HEX_EXAMPLE_NAME)
        page.button(1004)
        page.press("Abbrechen")
        self.assertEqual(page.field(1002), NO_FILE)
        self.assertEqual(page.lines(), [])
        self.assertEqual(page.menu_state(1011)[0], False)


class DroppedFile(unittest.TestCase):
    def test_a_file_dropped_on_the_window_opens_in_place_of_the_shown_one(self):
        page = fresh_page("?file=samples/HALLO_2000_200C_2000.BIN")
        page.drop_file(fixtures.HEX_EXAMPLE_NAME, fixtures.HEX_EXAMPLE)
        self.assertEqual(page.lines(), HEX_EXAMPLE_LINES)
        self.assertEqual(page.field(1002), fixtures.HEX_EXAMPLE_NAME)

    def test_a_file_dropped_beside_the_window_opens_and_the_page_stays(self):
        page = fresh_page("?file=samples/HALLO_2000_200C_2000.BIN")
        page.script("document.body.id = 'page-body'")
        page.drop_file(fixtures.HEX_EXAMPLE_NAME, fixtures.HEX_EXAMPLE, onto="page-body")
        self.assertEqual(page.lines(), HEX_EXAMPLE_LINES)
        self.assertTrue(page.driver.current_url.startswith(Context.url))

    def test_a_file_dropped_on_the_open_box_answers_it(self):
        page = fresh_page()
        page.script("document.querySelector('dialog[open]').id = 'open-box'")
        page.drop_file(fixtures.HEX_EXAMPLE_NAME, fixtures.HEX_EXAMPLE, onto="open-box")
        self.assertEqual(page.lines(), HEX_EXAMPLE_LINES)
        self.assertFalse(page.dialog_open())

    def test_a_dropped_file_too_long_leaves_no_file(self):
        page = fresh_page("?file=samples/HALLO_2000_200C_2000.BIN")
        page.drop_file(fixtures.TOO_LONG_NAME, fixtures.TOO_LONG)
        self.assertEqual(page.answer("OK"), ("Fehler!", "Datei zu lang (max. 64KB)!"))
        self.assertEqual(page.field(1002), NO_FILE)
        self.assertEqual(page.lines(), [])


def _query(parameter):
    from urllib.parse import urlencode
    return urlencode({"file": parameter})


if __name__ == "__main__":
    unittest.main()
