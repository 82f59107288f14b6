"""Finding a text in the lines as shown (Ctrl+F, F3, Shift+F3), copying the selected lines
(Ctrl+C, the context menu's "Kopieren") and the other keys, as in the Linux viewer."""
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from browser import fresh_page

LINK = "?file=samples/SPIEL_2000_27FF_2000.BIN"

# Record what a copy put on the clipboard: the page's handler has filled it by the time this runs.
RECORD_COPIES = ("window.copied = [];"
                 "window.addEventListener('copy', e => window.copied.push(e.clipboardData.getData('text/plain')));")


def reassembly(page):
    page.command(1012)
    return page.lines()


def hits(lines, text):
    return [index for index, line in enumerate(lines) if text.lower() in line.lower()]


class Find(unittest.TestCase):
    def find_field(self, page):
        return page.driver.find_element("id", "find-text")

    def note(self, page):
        return page.script("return document.getElementById('find-note').textContent")

    def test_typing_finds_the_first_hit_and_f3_steps_through_the_rest(self):
        page = fresh_page(LINK)
        lines = reassembly(page)
        expected = hits(lines, "rst")
        self.assertGreater(len(expected), 2)
        page.list_element().send_keys(Keys.CONTROL, "f")
        field = self.find_field(page)
        self.assertEqual(page.driver.switch_to.active_element, field)
        field.send_keys("rst")
        self.assertEqual(page.selected(), expected[0])
        field.send_keys(Keys.F3)
        self.assertEqual(page.selected(), expected[1])
        field.send_keys(Keys.SHIFT, Keys.F3)
        self.assertEqual(page.selected(), expected[0])
        # Backwards past the first hit the search wraps to the last and says so.
        field.send_keys(Keys.SHIFT, Keys.F3)
        self.assertEqual(page.selected(), expected[-1])
        self.assertEqual(self.note(page), "Suche am Ende fortgesetzt")
        field.send_keys(Keys.F3)
        self.assertEqual(page.selected(), expected[0])
        self.assertEqual(self.note(page), "Suche am Anfang fortgesetzt")
        # The hit is in sight.
        self.assertIn(lines[expected[0]], page.rows())

    def test_the_case_counts_only_when_asked_and_an_absent_text_is_not_found(self):
        page = fresh_page(LINK)
        lines = reassembly(page)
        page.list_element().send_keys(Keys.CONTROL, "f")
        page.driver.find_element("id", "find-case").click()
        self.find_field(page).send_keys("Stack")
        self.assertEqual(page.selected(), hits(lines, "Stack")[0])
        self.find_field(page).clear()
        self.find_field(page).send_keys("stack")
        self.assertEqual(self.note(page), "nicht gefunden")
        self.find_field(page).clear()
        self.find_field(page).send_keys("XYZZY")
        self.assertEqual(self.note(page), "nicht gefunden")

    def test_the_search_runs_over_the_lines_as_shown_in_the_umlaut_mode(self):
        page = fresh_page(LINK)
        lines = reassembly(page)
        page.list_element().send_keys(Keys.CONTROL, "f")
        self.find_field(page).send_keys("2ØØ7h")
        self.assertEqual(page.selected(), hits(lines, "2ØØ7h")[0])
        self.find_field(page).send_keys(Keys.ESCAPE)
        self.assertTrue(page.script("return document.getElementById('find-bar').hidden"))


class Copy(unittest.TestCase):
    def test_ctrl_c_copies_a_range_and_ctrl_clicked_lines_in_listing_order(self):
        page = fresh_page(LINK)
        lines = reassembly(page)
        page.script(RECORD_COPIES)
        row = lambda index: page.driver.find_element("css selector", f"#rows .row[data-index='{index}']")
        row(4).click()
        ActionChains(page.driver).key_down(Keys.SHIFT).click(row(2)).key_up(Keys.SHIFT).perform()
        ActionChains(page.driver).key_down(Keys.CONTROL).click(row(9)).key_up(Keys.CONTROL).perform()
        self.assertEqual(page.script("return quarnelPage.marked"), [2, 3, 4, 9])
        page.list_element().send_keys(Keys.CONTROL, "c")
        self.assertEqual(page.script("return window.copied"),
                         ["".join(lines[i] + "\n" for i in (2, 3, 4, 9))])

    def test_the_context_menu_copies_and_keeps_the_selection(self):
        page = fresh_page(LINK)
        lines = reassembly(page)
        page.script(RECORD_COPIES)
        page.list_element().send_keys(Keys.DOWN, Keys.SHIFT, Keys.DOWN)
        page.choose_context("Kopieren")
        self.assertEqual(page.script("return window.copied"), [lines[1] + "\n" + lines[2] + "\n"])
        self.assertEqual(page.script("return quarnelPage.marked"), [1, 2])

    def test_ctrl_a_selects_every_line(self):
        page = fresh_page("?file=samples/HALLO_2000_200C_2000.BIN")
        page.script(RECORD_COPIES)
        page.list_element().send_keys(Keys.CONTROL, "a")
        page.list_element().send_keys(Keys.CONTROL, "c")
        self.assertEqual(page.script("return window.copied"), ["".join(line + "\n" for line in page.lines())])


class Title(unittest.TestCase):
    def test_the_tab_names_the_file_while_one_is_shown(self):
        page = fresh_page(LINK)
        self.assertEqual(page.driver.title, "SPIEL_2000_27FF_2000.BIN - Quarnel Vers. 1.4c")
        page.button(1004)
        page.press("Abbrechen")
        self.assertEqual(page.driver.title, "Quarnel Vers. 1.4c")


if __name__ == "__main__":
    unittest.main()


class Shortcuts(unittest.TestCase):
    """The Linux viewer's keys: the buttons, the info box and the address box."""

    def test_the_keys_reach_the_buttons_and_boxes(self):
        cases = [
            ((Keys.CONTROL, "s"), "save-file", "Speichern als ASCII-Text"),
            ((Keys.CONTROL, "o"), "open-file", "Zu betrachtende Datei auswählen:"),
            ((Keys.F1,), "message", "Info & Kurzhilfe"),
            ((Keys.CONTROL, Keys.SHIFT, "g"), "address", "HEX-Anfangsadresse setzen:"),
            ((Keys.CONTROL, "g"), "address", "Gehe zu Adresse"),
        ]
        for keys, kind, caption in cases:
            with self.subTest(keys=keys):
                page = fresh_page("?file=samples/HALLO_2000_200C_2000.BIN")
                page.list_element().send_keys(*keys)
                classes, shown, _ = page.dialog()
                self.assertIn(kind, classes)
                self.assertEqual(shown, caption)

    def test_the_menu_bar_opens_with_alt_and_its_letter_and_is_worked_with_the_arrows(self):
        page = fresh_page("?file=samples/HALLO_2000_200C_2000.BIN")
        page.list_element().send_keys(Keys.ALT, "v")
        self.assertFalse(page.script("return !!document.querySelector('#menubar .menu.open')"))
        page.list_element().send_keys(Keys.ALT, "d")
        focused = lambda: page.driver.switch_to.active_element.text
        self.assertEqual(focused(), "Als Quelltext sichern…")
        page.driver.switch_to.active_element.send_keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_DOWN,
                                                       Keys.ARROW_DOWN)
        self.assertEqual(focused(), "Voreinstellungen")
        page.driver.switch_to.active_element.send_keys(Keys.ARROW_RIGHT, Keys.ARROW_DOWN)
        self.assertEqual(focused(), "Startansicht Text")
        page.driver.switch_to.active_element.send_keys(Keys.ENTER)
        page.wait_idle()
        self.assertEqual(page.menu_state(997), (True, True))
        self.assertEqual(page.lines()[0], ";ORG 2ØØØh")  # switched to the text view: the reassembly

    def test_the_buttons_tooltips_name_their_keys(self):
        page = fresh_page()
        page.press("Abbrechen")
        self.assertEqual(page.script("return [...document.querySelectorAll('[data-button]')].map(b => b.title)"),
                         ["Datei öffnen (Strg+O)", "Ansicht Speichern als ASCII-Text (Strg+S)",
                          "Drucken (Strg+P)", "Programm beenden"])

    def test_ctrl_p_asks_for_the_pages_and_ctrl_g_does_nothing_in_a_view_without_an_address(self):
        page = fresh_page("?file=samples/LIESMICH.TXT")
        page.script("window.print = () => {};")
        page.list_element().send_keys(Keys.CONTROL, "p")
        self.assertEqual(page.answer("Nein")[0], "Drucken?")
        page.command(1012)
        page.list_element().send_keys(Keys.CONTROL, "g")
        page.wait_idle()
        self.assertFalse(page.dialog_open())
