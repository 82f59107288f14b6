"""The menu bar: views and character modes, the preferences drop-down, the info box, the end
of the program; and the preferences kept in the browser over a reload."""
import unittest

import fixtures
from browser import Context, fresh_page, wait_for

LINK = "?file=fixtures/" + fixtures.HEX_EXAMPLE_NAME

# The hex dump's examples at 1800h: plain bytes with the ASCII column, AC1 umlauts with checksums.
OEM_ASCII = [
    "1800h: 30 31 32 33 34 35 36 37  38 39 3A 3B 3C 3D 3E 3F | 0123456789:;<=>?",
    "1810h: 41 42 0A                                         | AB.",
]
AC1_ASCII = [
    "18ØØh: 3Ø 31 32 33 34 35 36 37  38 39 3A 3B 3C 3D 3E 3F | Ø123456789:;<=>?",
    "181Øh: 41 42 ØA                                         | AB.",
]
AC1_CHECKSUM = [
    "18ØØh: 3Ø 31 32 33 34 35 36 37  38 39 3A 3B 3C 3D 3E 3F        * ØØ *",
    "181Øh: 41 42 ØA                                                * Ø9 *",
]
# The same bytes as plain text: one line, ended by the LF.
AC1_TEXT = ["Ø123456789:;<=>?AB"]

# (enabled, checked) by command: the defaults with a file shown as the hex dump.
DEFAULT_STATES = {
    1011: (False, False), 1012: (True, False), 1005: (False, False), 1006: (True, False), 1013: (True, False),
    998: (True, True), 997: (True, False), 995: (True, True), 994: (True, False), 996: (True, True),
    999: (True, False), 1000: (True, False),
}


EDITED = "[Prefs]\r\nTXT=255\r\nHG=65280\r\nUML=1\r\nART=1\r\nMODE=0\r\nTRENN=1\r\nLEER=1\r\n; mine\r\n"


def setUpModule():
    Context.put("fixtures/" + fixtures.HEX_EXAMPLE_NAME, fixtures.HEX_EXAMPLE)
    Context.put("fixtures/" + fixtures.CONTROL_RANGE_NAME, fixtures.CONTROL_RANGE)
    Context.put("fixtures/" + fixtures.LINE_FEED_BASIC_NAME, fixtures.LINE_FEED_BASIC)


class MenuBar(unittest.TestCase):
    def states(self, page):
        return {command: page.menu_state(command) for command in DEFAULT_STATES}

    def test_a_shown_file_starts_with_the_default_states(self):
        page = fresh_page(LINK)
        self.assertEqual(self.states(page), DEFAULT_STATES)

    def test_the_views_and_character_modes_switch_from_the_bar(self):
        page = fresh_page(LINK)
        page.command(1012)
        self.assertEqual(page.lines(), AC1_TEXT)
        self.assertEqual(page.menu_state(1011), (True, False))
        self.assertEqual(page.menu_state(1012), (False, False))
        page.command(1011)
        self.assertEqual(page.lines()[:2], AC1_ASCII)
        page.command(1006)
        self.assertEqual(page.lines()[:2], OEM_ASCII)
        self.assertEqual((page.menu_state(1005), page.menu_state(1006)), ((True, False), (False, False)))
        page.command(1005)
        page.command(994)
        self.assertEqual(page.lines()[:2], AC1_CHECKSUM)
        self.assertEqual((page.menu_state(995), page.menu_state(994)), ((True, False), (True, True)))

    def test_the_third_character_mode_shows_the_letters_of_the_control_range(self):
        page = fresh_page("?file=fixtures/" + fixtures.CONTROL_RANGE_NAME)
        page.command(1012)
        page.command(1013)
        self.assertEqual(page.lines(), ["ÄÖÜäöüß Ø[]"])
        self.assertEqual([page.menu_state(c)[0] for c in (1005, 1006, 1013)], [True, True, False])
        page.command(1005)
        self.assertEqual(page.lines(), ["\x17\x18\x19\x1a\x1b\x1c\x1d ØÄÜ"])
        page.command(1013)
        page.reload()
        page.command(1012)
        self.assertEqual(page.lines(), ["ÄÖÜäöüß Ø[]"])
        self.assertIn("UML=3", page.script("return localStorage.getItem('quarnel.INI')"))

    def test_a_row_keeps_a_line_feed_of_the_file_on_its_one_line(self):
        # The listing shows the LF as its hex value, so that no line of it breaks apart.
        page = fresh_page("?file=fixtures/" + fixtures.LINE_FEED_BASIC_NAME)
        page.command(1012)
        self.assertEqual(page.rows(), ["    1Ø  AB<0Ah>C"])

    def test_start_view_text_switches_the_view_at_once(self):
        page = fresh_page(LINK)
        page.command(997)
        self.assertEqual(page.lines(), AC1_TEXT)
        self.assertEqual((page.menu_state(998), page.menu_state(997)), ((True, False), (True, True)))

    def test_the_info_box_gives_the_short_help(self):
        page = fresh_page(LINK)
        page.command(999)
        caption, text = page.answer("OK")
        self.assertEqual(caption, "Info & Kurzhilfe")
        self.assertTrue(text.startswith("Folgende Dateitypen werden momentan erkannt:\n- Textdatei, normal\n"))
        self.assertIn("\n" + "-" * 85 + "\nQuarnel Vers. 1.4c", text)
        self.assertFalse(page.dialog_open())


class Preferences(unittest.TestCase):
    def test_preferences_chosen_from_the_menu_are_kept_over_a_reload(self):
        page = fresh_page(LINK)
        for command in (994, 997, 1006, 996):
            page.command(command)
        page.reload()
        # [Prefs] first, the recent files' section of the page's own after it.
        ini = page.script("return localStorage.getItem('quarnel.INI')")
        self.assertTrue(ini.startswith(
            "[Prefs]\r\nTXT=0\r\nHG=16777215\r\nUML=2\r\nART=2\r\nMODE=1\r\nTRENN=0\r\nLEER=0\r\n\r\n[Zuletzt]\r\n"),
            ini)
        self.assertEqual(page.lines(), ["0123456789:;<=>?AB"])
        self.assertEqual({command: page.menu_state(command) for command in (1005, 1006, 998, 997, 995, 994, 996)},
                         {1005: (True, False), 1006: (False, False), 998: (True, False), 997: (True, True),
                          995: (True, False), 994: (True, True), 996: (True, False)})

    def test_a_context_choice_is_not_kept(self):
        page = fresh_page(LINK)
        page.choose_context("Zeilenprüfsumme")
        self.assertEqual(page.lines()[:2], AC1_CHECKSUM)
        page.reload()
        self.assertEqual(page.lines()[0][-18:], "| Ø123456789:;<=>?")

    def test_edited_colours_in_the_kept_preferences_colour_the_list(self):
        page = fresh_page(LINK, kept=EDITED)
        self.assertEqual(page.script("const s = getComputedStyle(document.getElementById('list'));"
                                     "return [s.color, s.backgroundColor]"), ["rgb(255, 0, 0)", "rgb(0, 255, 0)"])
        page.reload()
        # Written back as read, the comment line kept.
        self.assertTrue(page.script("return localStorage.getItem('quarnel.INI')").startswith(EDITED + "\r\n[Zuletzt]"))

    def test_the_end_command_closes_the_file_and_writes_the_preferences(self):
        page = fresh_page(LINK)
        page.command(1006)
        page.command(1000)
        wait_for(lambda: page.script("return !document.getElementById('ended').hidden"), "the ended page")
        self.assertEqual(page.script("return document.getElementById('window').hidden"), True)
        self.assertIn("UML=2", page.script("return localStorage.getItem('quarnel.INI')"))


if __name__ == "__main__":
    unittest.main()
