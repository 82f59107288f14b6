"""A file is data, never markup: bytes, names and fields that look like HTML are shown as
their characters, nothing of them runs, and the page's policy forbids the markup sinks."""
import unittest

import fixtures
from browser import Context, fresh_page

# The first dump line of the markup file, at 0000h (its name gives no address), AC1 umlauts.
MARKUP_FIRST_DUMP_LINE = "ØØØØh: 3C 73 63 72 69 7Ø 74 3E  77 69 6E 64 6F 77 2E 7Ø | <script>window.p"


def setUpModule():
    Context.put("fixtures/" + fixtures.MARKUP_NAME, fixtures.MARKUP)


def nothing_ran(page):
    """No script of the file ran, and no element of it was made."""
    return page.script("return [typeof window.pwned, document.images.length,"
                       " document.scripts.length, document.querySelectorAll('#list b, #list img').length]")


class FileBytes(unittest.TestCase):
    def test_markup_in_a_text_file_is_listed_as_characters(self):
        page = fresh_page("?file=fixtures/" + fixtures.MARKUP_NAME)
        self.assertEqual(page.field(1008), "Dateityp  : Textdatei, normal")
        page.command(1012)
        self.assertEqual(page.lines(), fixtures.MARKUP_LINES)
        self.assertEqual(page.rows(), fixtures.MARKUP_LINES)
        # the four button pictures and the page's two scripts, nothing more
        self.assertEqual(nothing_ran(page), ["undefined", 4, 2, 0])

    def test_markup_in_the_hex_dump_column_is_shown_as_characters(self):
        page = fresh_page("?file=fixtures/" + fixtures.MARKUP_NAME)
        self.assertEqual(page.rows()[0], MARKUP_FIRST_DUMP_LINE)
        self.assertEqual(nothing_ran(page), ["undefined", 4, 2, 0])


class FileNames(unittest.TestCase):
    def test_a_name_that_is_markup_is_shown_as_it_is_spelt(self):
        name = "<img src=x onerror=window.pwned=1>.TXT"
        page = fresh_page("?file=fixtures/" + fixtures.MARKUP_NAME)
        page.drop_file(name, fixtures.MARKUP)
        self.assertEqual(page.field(1002), name)
        self.assertEqual(nothing_ran(page), ["undefined", 4, 2, 0])


class Policy(unittest.TestCase):
    def test_the_page_allows_only_its_own_scripts_and_no_markup_from_strings(self):
        page = fresh_page("?file=fixtures/" + fixtures.MARKUP_NAME)
        policy = page.script("return document.querySelector('meta[http-equiv=Content-Security-Policy]').content")
        self.assertIn("script-src 'self' 'wasm-unsafe-eval';", policy)
        self.assertIn("default-src 'none';", policy)
        # Markup from a string is refused by the browser itself, not just avoided by the page.
        refused = page.script("try { document.getElementById('rows').innerHTML = '<b>x</b>'; return 'parsed'; }"
                              " catch (error) { return error.name; }")
        self.assertEqual(refused, "TypeError")
        # Neither does a script made from a string get its text, nor would an inline one run.
        refused = page.script("const s = document.createElement('script');"
                              " try { s.textContent = 'window.pwned = 1'; } catch (error) { return error.name; }"
                              " document.body.append(s); return 'appended';")
        self.assertEqual(refused, "TypeError")
        self.assertEqual(page.script("return typeof window.pwned"), "undefined")


if __name__ == "__main__":
    unittest.main()
