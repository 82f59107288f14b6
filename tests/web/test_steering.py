"""One round of taking a program apart on the page: a table marked as words, a routine named and a
line commented through the context menu, all three there again when the file is opened anew; a
CALL followed and Alt+Left back; bytes found; an address gone to with Ctrl+G."""
import os
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import Context, fresh_page, wait_for

NAME = "PROG_2000_2018_2000.BIN"
LINK = "?file=fixtures/" + NAME
STEERING_KEY = "quarnel.steuer:" + NAME + ".steuer"
# A start frame; CALL 2010h, LD HL,200Ch, JR to itself; a table of two words no path reaches;
# the routine at 2010h; four bytes and a byte; a RET.
PROGRAM = bytes([0x00, 0x09, 0x41, 0x0D, 0xCD, 0x10, 0x20, 0x21, 0x0C, 0x20, 0x18, 0xFE, 0x10, 0x20, 0x18, 0x20,
                 0x3E, 0x01, 0xC9, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC9])


def setUpModule():
    Context.put("fixtures/" + NAME, PROGRAM)


def row_of(page, start):
    lines = page.lines()
    for index, line in enumerate(lines):
        if line.startswith(start):
            return index
    raise AssertionError(f"no line begins with {start}: {lines}")


def row_element(page, index):
    return page.driver.find_element(By.CSS_SELECTOR, f"#rows .row[data-index='{index}']")


def click(page, start, shift=False):
    element = row_element(page, row_of(page, start))
    if shift:
        ActionChains(page.driver).key_down(Keys.SHIFT).click(element).key_up(Keys.SHIFT).perform()
    else:
        element.click()
    page.wait_idle()


def show_reassembly(page):
    page.command(1006)  # the plain bytes: zeros read as zeros
    page.command(1012)


class SteeringRound(unittest.TestCase):
    def test_table_name_and_comment_are_kept_for_the_file_and_shown_when_it_opens_again(self):
        page = fresh_page(LINK)
        show_reassembly(page)
        # The plain reassembly shows the table as DJNZ and JR: both lines are marked.
        click(page, "200Ch")
        click(page, "200Eh", shift=True)
        page.choose_context("Als Worttabelle")
        click(page, "2010h")
        page.choose_context("Marke benennen…")
        page.type_into_dialog("EINS")
        page.press("OK")
        click(page, "2007h")
        page.choose_context("Kommentar…")
        page.type_into_dialog("Tabelle für später")
        page.press("OK")
        self.assertEqual(page.script("return localStorage.getItem(arguments[0])", STEERING_KEY),
                         "comment 2007 Tabelle f\u00c3\u00bcr sp\u00c3\u00a4ter\nwords 200C-200F\nlabel 2010 EINS\n")

        page.open(LINK)
        show_reassembly(page)
        lines = page.lines()
        self.assertIn("200Ch               DEFW 2010h          ;EINS", lines)
        self.assertIn("EINS:" + " " * 35 + "; Unterprogramm, aufgerufen von 2004h", lines)
        self.assertIn("2007h  21 0C 20     LD HL,200Ch         ;L200C ;Tabelle für später", lines)
        self.assertIn("2004h  CD 10 20     CALL 2010h          ;EINS", lines)

    def test_follow_a_call_and_come_back_find_bytes_and_go_to_an_address(self):
        page = fresh_page(LINK)
        show_reassembly(page)
        call = row_of(page, "2004h")
        click(page, "2004h")
        self.assertEqual(page.script("return document.getElementById('line-address').textContent"),
                         "Adresse 2004h")
        ActionChains(page.driver).double_click(row_element(page, call)).perform()
        page.wait_idle()
        self.assertEqual(page.selected(), row_of(page, "2010h"))
        ActionChains(page.driver).key_down(Keys.ALT).send_keys(Keys.ARROW_LEFT).key_up(Keys.ALT).perform()
        page.wait_idle()
        self.assertEqual(page.selected(), call)

        click(page, ";ORG")
        ActionChains(page.driver).key_down(Keys.CONTROL).send_keys("f").key_up(Keys.CONTROL).perform()
        page.driver.find_element(By.ID, "find-hex").click()
        field = page.driver.find_element(By.ID, "find-text")
        field.send_keys("CD 10 20")
        field.send_keys(Keys.ENTER)
        wait_for(lambda: page.selected() == call, "the hit of CD 10 20")
        # No line shows the bytes so: the switch searches them in the file, not in the text. The
        # text is put in whole, so that no search of a part of it runs first.
        click(page, ";ORG")
        page.script("document.getElementById('find-text').value = 'CD1020'")
        field.send_keys(Keys.ENTER)
        wait_for(lambda: page.selected() == call, "the hit of CD1020")

        click(page, "2004h")
        ActionChains(page.driver).key_down(Keys.CONTROL).send_keys("g").key_up(Keys.CONTROL).perform()
        classes, caption, _ = page.dialog()
        self.assertIn("address", classes)
        self.assertEqual(caption, "Gehe zu Adresse")
        page.type_into_dialog("2016")
        page.press("OK")
        self.assertEqual(page.selected(), row_of(page, "2016h"))

    def test_a_steering_file_loaded_through_the_datei_menu_steers_the_file_at_once(self):
        page = fresh_page(LINK)
        show_reassembly(page)
        uploaded = os.path.join(Context.work, "runde2.steuer")
        with open(uploaded, "w", encoding="utf-8") as file:
            file.write("label 2010 EINS\nmarke 2013\nwords 200C-200F\n")
        # In the Datei drop-down beside the download.
        self.assertEqual(page.script("const item = document.querySelector(\"#menubar [data-id='1015']\")"
                                     ".nextElementSibling; return [item.dataset.id, item.textContent]"),
                         ["1016", "Steuerdatei laden…"])
        page.command(1016)
        self.assertEqual(page.choose_file(uploaded), "Steuerdatei laden")
        self.assertEqual(page.message(), ("Steuerdatei",
                                          "Steuerdatei runde2.steuer, diese Zeilen gelten nicht:\n"
                                          "Zeile 2: unbekannte Anweisung marke"))
        page.press("OK")
        wait_for(lambda: "2004h  CD 10 20     CALL 2010h          ;EINS" in page.lines(), "the steered listing")
        self.assertIn("200Ch               DEFW 2010h          ;EINS", page.lines())
        # Kept for the file as the viewer writes it, by address and kind.
        self.assertEqual(page.script("return localStorage.getItem(arguments[0])", STEERING_KEY),
                         "words 200C-200F\nlabel 2010 EINS\n")


if __name__ == "__main__":
    unittest.main()
