"""The list holds only the rows in sight, so a 64 KB reassembly is in the page at once and
scrolls; the selection follows clicks and keys."""
import unittest

from selenium.webdriver.common.keys import Keys

import fixtures
from browser import Context, fresh_page, wait_for


def setUpModule():
    Context.put("fixtures/" + fixtures.CODE_64K_NAME, fixtures.code_64k())


class VirtualList(unittest.TestCase):
    def test_a_64k_reassembly_keeps_only_the_visible_rows_in_the_page(self):
        page = fresh_page("?file=fixtures/" + fixtures.CODE_64K_NAME)
        page.command(1012)
        lines = page.lines()
        self.assertGreater(len(lines), 20000)
        self.assertEqual(page.field(1031), f"{len(lines)} Zeilen")
        shown = page.rows()
        self.assertLess(len(shown), 80)
        self.assertEqual(shown, lines[:len(shown)])
        # At the bottom the last rows are in the page, and still only a screenful.
        page.script("const list = document.getElementById('list'); list.scrollTop = list.scrollHeight;")
        wait_for(lambda: page.rows()[-1] == lines[-1], "the last row")
        self.assertLess(len(page.rows()), 80)

    def test_a_click_and_the_keys_move_the_selection(self):
        page = fresh_page("?file=fixtures/" + fixtures.CODE_64K_NAME)
        self.assertEqual(page.selected(), 0)
        page.driver.find_element("css selector", "#rows .row[data-index='3']").click()
        self.assertEqual(page.selected(), 3)
        list_element = page.list_element()
        list_element.send_keys(Keys.ARROW_DOWN)
        self.assertEqual(page.selected(), 4)
        list_element.send_keys(Keys.END)
        self.assertEqual(page.selected(), 4097)  # 4096 dump lines, the blank line, the CRC line
        wait_for(lambda: page.rows()[-1].startswith("Prüfsumme : CRC (SDLC) = "), "the last row in sight")
        list_element.send_keys(Keys.HOME)
        self.assertEqual(page.selected(), 0)


if __name__ == "__main__":
    unittest.main()
