"""The recent files of the page: the files of its own site it was linked to, kept in the
preference file's [Zuletzt] and opened again from the Datei menu's "Zuletzt geöffnet"."""
import os
import unittest

import fixtures
from browser import Context, Page, fresh_page

HEX = "fixtures/" + fixtures.HEX_EXAMPLE_NAME
HALLO = "samples/HALLO_2000_200C_2000.BIN"


def setUpModule():
    Context.put(HEX, fixtures.HEX_EXAMPLE)


def recent_items(page):
    """The drop-down's entries as shown (with their access digit), and whether it can be opened."""
    return page.script("const menu = document.querySelector('#menubar .menu.recent');"
                       "return [menu.querySelector('.popup').disabled,"
                       " [...menu.querySelectorAll(':scope > .dropdown > button')].map(b => b.textContent)]")


def choose_recent(page, index):
    for title in ("Datei", "Zuletzt geöffnet"):
        page.driver.find_element("xpath", f"//div[@id='menubar']//button[contains(@class,'popup')]"
                                          f"[normalize-space(.)='{title}']").click()
    page.driver.find_element("css selector", f"#menubar [data-recent='{index}']").click()
    page.wait_idle()


class RecentFiles(unittest.TestCase):
    def test_linked_files_are_kept_newest_first_and_open_again(self):
        page = fresh_page("?file=" + HEX)
        page.open("?file=" + HALLO)
        self.assertEqual(recent_items(page), [False, ["1 " + HALLO, "2 " + HEX]])
        choose_recent(page, 1)
        self.assertEqual(page.field(1002), fixtures.HEX_EXAMPLE_NAME)
        self.assertEqual(recent_items(page), [False, ["1 " + HEX, "2 " + HALLO]])
        page.reload()
        ini = page.script("return localStorage.getItem('quarnel.INI')")
        # Each path in quotes, so that blanks at its ends would stay; the unused keys empty.
        self.assertIn(f'[Zuletzt]\r\nDATEI1="{HEX}"\r\nDATEI2="{HALLO}"\r\nDATEI3=\r\n', ini)
        self.assertLess(ini.index("[Prefs]"), ini.index("[Zuletzt]"))

    def test_a_file_of_the_user_s_own_is_not_kept(self):
        page = fresh_page()
        page.choose_file(os.path.join(Context.samples, "HALLO_2000_200C_2000.BIN"))
        self.assertEqual(recent_items(page), [True, []])

    def test_an_entry_that_is_gone_is_reported_and_leaves_the_list(self):
        kept = ("[Prefs]\r\nTXT=0\r\nHG=16777215\r\nUML=1\r\nART=1\r\nMODE=0\r\nTRENN=1\r\nLEER=1\r\n"
                "[Zuletzt]\r\nDATEI1=fixtures/FEHLT.BIN\r\nDATEI2=" + HALLO + "\r\n")
        page = fresh_page("?file=" + HEX, kept=kept)
        choose_recent(page, 1)
        caption, text = page.answer("OK")
        self.assertEqual((caption, text), ("Zuletzt geöffnet",
                                           "Die Datei gibt es nicht mehr:\nfixtures/FEHLT.BIN\n"
                                           "Sie wird aus der Liste genommen."))
        self.assertEqual(page.field(1002), fixtures.HEX_EXAMPLE_NAME)
        self.assertEqual(recent_items(page), [False, ["1 " + HEX, "2 " + HALLO]])


if __name__ == "__main__":
    unittest.main()
