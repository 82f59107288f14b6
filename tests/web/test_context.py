"""The list's context menus by view and kind, each of their items, and the address box with
valid and invalid entries."""
import unittest

import fixtures
from browser import Context, fresh_page, wait_for

HEX_LINK = "?file=fixtures/" + fixtures.HEX_EXAMPLE_NAME
ADDRESS_CAPTION = "HEX-Anfangsadresse setzen:"
BAD_ADDRESS = ("Fehler", "Korrekten HEX-Wert 4-stellig eintragen.")

# The view's own items, then "Kopieren" behind a separator, as in the Linux viewer.
COPY = [None, ["Kopieren", False]]
HEX_MENU = [["ASCII", True], None, ["Zeilenprüfsumme", False], None,
            ["Anfangsadresse der Anzeige setzen", False]] + COPY
REASSEMBLY_MENU = [["Trennlinien nach JMP, RET, ...", True], ["keine Trennlinien", False], None,
                   ["Anfangsadresse für Reassemblieren setzen (nicht bei z80)", False], None,
                   ["Zeile anzeigen", False], None,
                   ["Programmfluss analysieren", False], None, ["Als Code", False], ["Als Daten", False],
                   ["Als Text", False], ["Als Worttabelle", False], ["Einsprung hinzufügen…", False]] + COPY
BASIC_MENU = [["Leerzeichen nach Token", True], ["keine Leerzeichen", False], None] + COPY
SEPARATOR = ";" + "-" * 75
# Record what a copy put on the clipboard: the page's handler has filled it by the time this runs.
RECORD_COPIES = ("window.copied = [];"
                 "window.addEventListener('copy', e => window.copied.push(e.clipboardData.getData('text/plain')));")


def setUpModule():
    Context.put("fixtures/" + fixtures.HEX_EXAMPLE_NAME, fixtures.HEX_EXAMPLE)


def address_box(page):
    page.choose_context("Anfangsadresse der Anzeige setzen")
    classes, caption, _ = page.dialog()
    assert "address" in classes, classes
    return caption


def entry(page):
    return page.script("const f = document.querySelector('dialog.address[open] input');"
                       "return [f.value, f.selectionStart, f.selectionEnd]")


class Menus(unittest.TestCase):
    def test_the_hex_dump_menu_marks_the_column_and_switches_it_without_the_main_menu(self):
        page = fresh_page(HEX_LINK)
        self.assertEqual(page.context_menu(), HEX_MENU)
        page.choose_context("Zeilenprüfsumme")
        self.assertEqual(page.lines()[1], "181Øh: 41 42 ØA" + " " * 41 + "       * Ø9 *")
        self.assertEqual(page.context_menu()[2], ["Zeilenprüfsumme", True])
        self.assertEqual((page.menu_state(995), page.menu_state(994)), ((True, True), (True, False)))
        page.choose_context("ASCII")
        self.assertEqual(page.lines()[1], "181Øh: 41 42 ØA" + " " * 41 + "| AB.")

    def test_the_reassembly_menu_switches_the_separators_and_shows_the_selected_line(self):
        page = fresh_page("?file=samples/SPIEL_2000_27FF_2000.BIN")
        page.command(1012)
        self.assertEqual(page.context_menu(), REASSEMBLY_MENU)
        page.choose_context("keine Trennlinien")
        # Only the one under the origin line is left.
        self.assertEqual(page.lines().count(SEPARATOR), 1)
        self.assertEqual(page.context_menu()[1], ["keine Trennlinien", True])
        page.choose_context("Trennlinien nach JMP, RET, ...")
        lines = page.lines()
        self.assertGreater(lines.count(SEPARATOR), 1)
        page.driver.find_element("css selector", "#rows .row[data-index='2']").click()
        page.choose_context("Zeile anzeigen")
        self.assertEqual(page.answer("OK"), ("Test", lines[2]))
        self.assertEqual(page.selected(), 0)

    def test_the_program_flow_analysis_and_an_entry_of_the_user_s_own(self):
        import os
        import subprocess
        path = os.path.join(Context.samples, "SPIEL_2000_27FF_2000.BIN")
        listing = lambda *arguments: subprocess.run([Context.listing_tool, *arguments, path], check=True,
                                                    capture_output=True).stdout.decode("utf-8").split("\n")[:-1]
        page = fresh_page("?file=samples/SPIEL_2000_27FF_2000.BIN")
        page.command(1012)
        page.choose_context("Programmfluss analysieren")
        self.assertEqual(page.lines(), listing("--analyse"))
        self.assertIn(["Programmfluss analysieren", True], page.context_menu())
        page.choose_context("Einsprung hinzufügen…")
        self.assertIn("address", page.dialog()[0])
        page.type_into_dialog("2030")
        page.press("OK")
        self.assertEqual(page.lines(), listing("--analyse", "--entry", "2030"))

    def test_the_basic_menu_switches_the_blank_after_keywords(self):
        page = fresh_page("?file=samples/QUADRAT.BAS")
        page.command(1012)
        self.assertEqual(page.context_menu(), BASIC_MENU)
        with_blanks = page.lines()
        page.choose_context("keine Leerzeichen")
        without = page.lines()
        self.assertEqual(len(without), len(with_blanks))
        self.assertIn("    2Ø  FOR I=1 TO 5", without)
        self.assertIn("    2Ø  FOR  I= 1 TO  5", with_blanks)

    def test_a_text_offers_kopieren_alone_and_outside_the_list_no_menu_opens(self):
        cases = [("?file=samples/LIESMICH.TXT", 1012), (HEX_LINK, None)]
        for link, command in cases:
            with self.subTest(link=link):
                page = fresh_page(link)
                if command:
                    page.command(command)
                    page.script(RECORD_COPIES)
                    self.assertEqual(page.context_menu(), [["Kopieren", False]])
                    page.choose_context("Kopieren")
                    self.assertEqual(page.script("return window.copied"), [page.lines()[0] + "\n"])
                else:
                    # A right click outside the list opens nothing, whatever the view.
                    from selenium.webdriver.common.action_chains import ActionChains
                    field = page.driver.find_element("id", "field-1008")
                    ActionChains(page.driver).context_click(field).perform()
                    self.assertTrue(page.script("return document.getElementById('context-menu').hidden"))


class AddressBox(unittest.TestCase):
    def test_valid_entries_set_the_first_line_address(self):
        cases = [("1000", "1ØØØh: "), ("ff", "ØØFFh: "), ("1", "ØØØ1h: "), ("12 ", "ØØ12h: "), ("   ", "ØØØØh: ")]
        for typed, first in cases:
            with self.subTest(typed=typed):
                page = fresh_page(HEX_LINK)
                self.assertEqual(address_box(page), ADDRESS_CAPTION)
                self.assertEqual(entry(page), ["E000", 0, 4])
                field = page.type_into_dialog(typed)
                if typed == "ff":
                    self.assertEqual(field.get_attribute("value"), "FF")
                page.press("OK")
                self.assertFalse(page.dialog_open())
                self.assertEqual(page.lines()[0][:7], first)

    def test_the_preset_gives_e000(self):
        page = fresh_page(HEX_LINK)
        address_box(page)
        page.press("OK")
        self.assertEqual(page.lines()[0][:7], "EØØØh: ")

    def test_invalid_entries_are_refused_and_stay_selected(self):
        for typed in ("G000", " 12"):
            with self.subTest(typed=typed):
                page = fresh_page(HEX_LINK)
                address_box(page)
                page.type_into_dialog(typed)
                page.press("OK")
                self.assertEqual(page.answer("OK"), BAD_ADDRESS)
                self.assertEqual(entry(page), [typed, 0, len(typed)])
                page.press("abbrechen")
                self.assertEqual(page.lines()[0][:7], "18ØØh: ")

    def test_an_empty_entry_makes_ok_do_nothing(self):
        page = fresh_page(HEX_LINK)
        address_box(page)
        page.type_into_dialog("")
        page.press("OK")
        classes, _, _ = page.dialog()
        self.assertIn("address", classes)
        page.press("abbrechen")
        self.assertFalse(page.dialog_open())

    def test_escape_leaves_the_box_open_and_cancel_keeps_the_listing(self):
        from selenium.webdriver.common.keys import Keys
        page = fresh_page(HEX_LINK)
        address_box(page)
        page.type_into_dialog("1000", clear=True).send_keys(Keys.ESCAPE)
        self.assertIn("address", page.dialog()[0])
        page.press("abbrechen")
        wait_for(lambda: not page.dialog_open(), "the box to close")
        self.assertEqual(page.lines()[0][:7], "18ØØh: ")

    def test_the_reassembly_takes_its_origin_from_the_box(self):
        page = fresh_page("?file=samples/HALLO_2000_200C_2000.BIN")
        page.command(1012)
        page.choose_context("Anfangsadresse für Reassemblieren setzen (nicht bei z80)")
        page.type_into_dialog("1000")
        page.press("OK")
        self.assertEqual(page.lines()[0], ";ORG 1ØØØh")


if __name__ == "__main__":
    unittest.main()
