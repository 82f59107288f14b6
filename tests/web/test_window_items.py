"""The rough edges a new user meets on the page, each worked with real key and mouse events: the
keyboard focus, the context menu's keys, the page's size, the header, a phone's width, links with
blanks, folders and slow sites, the printed rule, a fault inside the module, what a screen reader
is told, and the header a host should send."""
import os
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
from selenium.webdriver.common.keys import Keys

import fixtures
from browser import Context, Page, fresh_page, wait_for

HEX_LINK = "?file=fixtures/" + fixtures.HEX_EXAMPLE_NAME
SAMPLE_LINK = "?file=samples/SPIEL_2000_27FF_2000.BIN"
REPOSITORY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
RECORD_COPIES = ("window.copied = [];"
                 "window.addEventListener('copy', e => window.copied.push(e.clipboardData.getData('text/plain')));")


def setUpModule():
    Context.put("fixtures/" + fixtures.HEX_EXAMPLE_NAME, fixtures.HEX_EXAMPLE)
    Context.put("fixtures/MIT LEER ZEICHEN.TXT", b"ERSTE ZEILE\r\nZWEITE ZEILE\r\n")
    Context.put("fixtures/PROZENT%20.TXT", b"PROZENT\r\n")


def focused_id(page):
    return page.script("return document.activeElement.id")


def keys(page, *typed):
    """Keys typed wherever the focus is, as the user types them."""
    page.driver.switch_to.active_element.send_keys(*typed)
    page.wait_idle()


class Focus(unittest.TestCase):
    def test_the_list_has_the_focus_after_opening_and_after_every_command(self):
        page = fresh_page(HEX_LINK)
        self.assertEqual(focused_id(page), "list", "after the linked file opened")
        page.command(1012)  # "Textansicht" from the menu bar
        self.assertEqual(focused_id(page), "list", "after a menu command")
        page.command(1011)
        page.choose_context("Zeilenprüfsumme")
        self.assertEqual(focused_id(page), "list", "after a context command")
        page.button(1004)
        page.choose_file(os.path.join(Context.samples, "HALLO_2000_200C_2000.BIN"))
        self.assertEqual(focused_id(page), "list", "after the open button")
        # So Ctrl+A and Ctrl+C work on the listing, not on the page's text.
        page.script(RECORD_COPIES)
        keys(page, Keys.CONTROL, "a")
        keys(page, Keys.CONTROL, "c")
        self.assertEqual(page.script("return window.copied"), ["".join(line + "\n" for line in page.lines())])


class ContextMenuKeys(unittest.TestCase):
    def focused_item(self, page):
        return page.script("return document.activeElement.closest('#context-menu') ?"
                           " document.activeElement.textContent : null")

    def test_the_arrows_move_enter_chooses_and_esc_closes(self):
        page = fresh_page(HEX_LINK)
        page.context_menu()
        self.assertEqual(self.focused_item(page), "ASCII")
        keys(page, Keys.ARROW_DOWN)
        self.assertEqual(self.focused_item(page), "Zeilenprüfsumme", "the separator is passed over")
        keys(page, Keys.ARROW_UP, Keys.ARROW_UP)
        self.assertEqual(self.focused_item(page), "Kopieren", "up from the first goes round to the last")
        keys(page, Keys.HOME)
        self.assertEqual(self.focused_item(page), "ASCII")
        keys(page, Keys.ESCAPE)
        self.assertTrue(page.script("return document.getElementById('context-menu').hidden"))
        self.assertEqual(focused_id(page), "list")
        page.context_menu()
        keys(page, Keys.ARROW_DOWN, Keys.ENTER)
        wait_for(lambda: page.lines()[1].endswith("* Ø9 *"), "the checksum column")
        self.assertEqual(focused_id(page), "list")

    def test_the_menu_opens_at_the_pointer(self):
        page = fresh_page(HEX_LINK)
        list_box = page.list_element().rect
        page.context_menu()
        menu = page.script("return document.getElementById('context-menu').getBoundingClientRect().toJSON()")
        # Selenium right-clicks the list's middle; the menu opens a pixel beside it, leaving the point free.
        self.assertAlmostEqual(menu["left"], list_box["x"] + list_box["width"] / 2 + 1, delta=2)
        self.assertAlmostEqual(menu["top"], list_box["y"] + list_box["height"] / 2 + 1, delta=2)


class CharacterMode(unittest.TestCase):
    def test_switching_the_character_mode_keeps_the_scroll_position_the_selection_and_the_find_bar(self):
        page = fresh_page(SAMPLE_LINK)
        page.command(1012)
        keys(page, Keys.CONTROL, "f")
        page.driver.switch_to.active_element.send_keys("2ØØ7h")
        page.wait_idle()
        hit = page.selected()
        self.assertGreater(hit, 0)
        page.list_element().send_keys(Keys.SHIFT, Keys.DOWN, Keys.DOWN)
        page.script("document.getElementById('list').scrollTop += 40;")
        time.sleep(0.1)
        place = page.script("return document.getElementById('list').scrollTop")
        marked = page.script("return quarnelPage.marked")
        self.assertEqual(marked, [hit, hit + 1, hit + 2])
        before = page.lines()
        page.command(1006)  # "OEM-Umlaute"
        self.assertNotEqual(page.lines(), before, "the new characters")
        self.assertEqual(page.script("return document.getElementById('list').scrollTop"), place)
        self.assertEqual(page.script("return quarnelPage.marked"), marked)
        self.assertEqual(page.selected(), hit + 2)
        self.assertFalse(page.script("return document.getElementById('find-bar').hidden"))
        self.assertEqual(page.script("return document.getElementById('find-text').value"), "2ØØ7h")
        page.command(1011)  # other lines altogether: shown from the top
        self.assertEqual(page.script("return document.getElementById('list').scrollTop"), 0)
        self.assertEqual(page.script("return quarnelPage.marked"), [0])


class Layout(unittest.TestCase):
    def window_box(self, page):
        return page.script("const r = document.getElementById('window').getBoundingClientRect();"
                           "return [r.left, r.top, r.width, r.height, innerWidth, innerHeight]")

    def test_the_page_fills_the_browser_window(self):
        page = fresh_page(HEX_LINK)
        try:
            for size in ((1000, 800), (1400, 900), (640, 500)):
                page.driver.set_window_size(*size)
                time.sleep(0.1)
                left, top, width, height, inner_width, inner_height = self.window_box(page)
                self.assertEqual((left, top), (0, 0), size)
                self.assertAlmostEqual(width, inner_width, delta=1, msg=size)
                self.assertAlmostEqual(height, inner_height, delta=1, msg=size)
        finally:
            page.driver.set_window_size(1000, 800)

    def test_the_column_header_scrolls_sideways_with_the_list_and_stands_over_its_columns(self):
        page = fresh_page(HEX_LINK)
        page.choose_context("Zeilenprüfsumme")
        try:
            page.driver.set_window_size(420, 700)  # narrower than a dump line
            time.sleep(0.1)
            self.assertGreater(page.script("const l = document.getElementById('list');"
                                           "return l.scrollWidth - l.clientWidth"), 50)
            ActionChains(page.driver).scroll_from_origin(ScrollOrigin.from_element(page.list_element()), 80, 0) \
                .perform()
            wait_for(lambda: page.script("return document.getElementById('list').scrollLeft") > 0, "the scroll")
            time.sleep(0.1)
            # Each character of the header stands over the rows' character of its column, scrolled or not.
            lefts = page.script(
                "const at = (node, i) => { const r = document.createRange(); r.setStart(node, i); r.setEnd(node, i + 1);"
                " return r.getBoundingClientRect().left; };"
                "const header = document.getElementById('field-1025').firstChild;"
                "const row = [...document.querySelectorAll('#rows .row')].find(r => r.dataset.index === '0').firstChild;"
                "const last = Math.min(header.length, row.length) - 1;"
                "return [at(header, 0), at(row, 0), at(header, last), at(row, last)]")
            self.assertAlmostEqual(lefts[0], lefts[1], delta=0.5)
            self.assertAlmostEqual(lefts[2], lefts[3], delta=0.5)
            self.assertLess(lefts[0], page.list_element().rect["x"], "the header's start has moved out of sight")
        finally:
            page.driver.set_window_size(1000, 800)


class PhoneWidth(unittest.TestCase):
    def setUp(self):
        Context.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                       {"width": 375, "height": 667, "deviceScaleFactor": 1, "mobile": False})

    def tearDown(self):
        Context.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def reachable(self, page, selector):
        """The elements that lie outside the window or under something else."""
        return page.script(
            "return [...document.querySelectorAll(arguments[0])].filter(e => e.offsetParent !== null).map(e => {"
            " const r = e.getBoundingClientRect();"
            " const inside = r.left >= 0 && r.right <= innerWidth + 0.5 && r.top >= 0 && r.bottom <= innerHeight + 0.5;"
            " const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);"
            " return inside && hit && (hit === e || e.contains(hit)) ? null : e.textContent; }).filter(t => t)",
            selector)

    def test_every_menu_and_item_stays_in_reach(self):
        page = fresh_page(SAMPLE_LINK)
        page.command(1012)
        self.assertEqual(page.script("return innerWidth"), 375)
        self.assertEqual(self.reachable(page, "#menubar > .menu > button, #menubar > button"), [])
        self.assertEqual(self.reachable(page, "[data-button]"), [])
        for title in ("Datei",):
            page.driver.find_element("xpath", f"//div[@id='menubar']/div/button[normalize-space(.)='{title}']").click()
            self.assertEqual(self.reachable(page, "#menubar .menu.open > .dropdown > button"), [], title)
            for sub in ("Voreinstellungen", "Zuletzt geöffnet"):
                popup = page.driver.find_element("xpath", f"//div[@id='menubar']//button[contains(@class,'popup')]"
                                                          f"[normalize-space(.)='{sub}']")
                if not popup.is_enabled():
                    continue
                popup.click()
                self.assertEqual(self.reachable(page, "#menubar .menu.open .dropdown button"), [], sub)
            page.driver.find_element("xpath", "//div[@id='menubar']//button[normalize-space(.)='Startansicht HEX']") \
                .click()
            page.wait_idle()
            self.assertEqual(page.menu_state(998), (True, True), "an item of the inner drop-down was chosen")
        # The context menu, opened near the right edge, stays inside too.
        ActionChains(page.driver).move_to_element_with_offset(page.list_element(), 150, 0).context_click().perform()
        self.assertEqual(self.reachable(page, "#context-menu .item"), [])
        keys(page, Keys.ESCAPE)
        # And the find bar.
        keys(page, Keys.CONTROL, "f")
        self.assertEqual(self.reachable(page, "#find-bar input, #find-bar button"), [])


class Links(unittest.TestCase):
    def test_a_name_with_blanks_or_a_percent_sign_opens(self):
        for link, name, first in (("?file=fixtures/MIT%20LEER%20ZEICHEN.TXT", "MIT LEER ZEICHEN.TXT", "ERSTE ZEILE"),
                                  ("?file=fixtures/PROZENT%2520.TXT", "PROZENT%20.TXT", "PROZENT")):
            with self.subTest(link=link):
                page = fresh_page(link)
                self.assertFalse(page.dialog_open())
                self.assertEqual(page.field(1002), name)
                page.command(1012)
                self.assertEqual(page.lines()[0], first)

    def test_a_folder_and_a_missing_file_are_refused_with_their_reason(self):
        for link, reason in (("?file=samples/", "Der Name bezeichnet einen Ordner."),
                             ("?file=samples", "Der Name bezeichnet einen Ordner."),  # the server sends it on to samples/
                             ("?file=fixtures/GIBT_ES_NICHT.BIN", "Die Datei wurde nicht gefunden.")):
            with self.subTest(link=link):
                page = fresh_page(link)
                self.assertEqual(page.answer("OK"), ("Fehler!", "Dateiöffnen fehlgeschlagen!\n" + reason))
                page.wait_idle()
                self.assertEqual(page.lines(), [])
                self.assertEqual(page.menu_state(1012), (False, False), "no file shown")

    def waiting_limit(self, seconds):
        return Context.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                              {"source": f"window.quarnelFetchSeconds = {seconds};"})["identifier"]

    def test_a_slow_site_shows_the_loading_and_one_too_slow_is_given_up_with_a_message(self):
        limit = self.waiting_limit(1)
        try:
            Context.driver.get(Context.url + "reset.html")
            wait_for(lambda: Context.driver.title == "cleared", "the reset page")
            Context.driver.get(Context.url + "?file=slow/4/samples/HALLO_2000_200C_2000.BIN")
            wait_for(lambda: Context.driver.execute_script(
                "const l = document.getElementById('loading'); return l && !l.hidden"), "the loading note")
            self.assertEqual(Context.driver.execute_script("return document.getElementById('loading-text').textContent"),
                             "Datei wird geladen: HALLO_2000_200C_2000.BIN …")
            self.assertEqual(Context.driver.execute_script(
                "return document.getElementById('loading').getAttribute('role')"), "status")
            page = Page()
            self.assertEqual(page.answer("OK"), ("Fehler!", "Dateiöffnen fehlgeschlagen!\n"
                                                            "Die Datei kam nicht rechtzeitig an."))
            self.assertTrue(page.script("return document.getElementById('loading').hidden"))
        finally:
            Context.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": limit})
        limit = self.waiting_limit(10)
        try:
            page = fresh_page("?file=slow/0.8/samples/HALLO_2000_200C_2000.BIN")
            wait_for(page.started, "start-up")
            self.assertEqual(page.field(1002), "HALLO_2000_200C_2000.BIN")
            self.assertTrue(page.script("return document.getElementById('loading').hidden"))
        finally:
            Context.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": limit})


def dark_rows(pgm):
    """The rows of a binary PGM picture whose dark pixels run across at least a third of its width."""
    header = pgm.split(b"\n", 3)
    width, height = (int(n) for n in header[1].split())
    pixels = header[3]
    rows = []
    for y in range(height):
        line = pixels[y * width:(y + 1) * width]
        run = best = 0
        for value in line:
            run = run + 1 if value < 96 else 0
            best = max(best, run)
        if best >= width // 3:
            rows.append(y)
    return rows


class Printout(unittest.TestCase):
    def test_the_rule_under_the_file_name_is_printed_without_backgrounds(self):
        page = fresh_page("?file=samples/HALLO_2000_200C_2000.BIN")
        page.script("window.print = () => {};")
        page.button(1003)
        page.answer("Ja")
        wait_for(lambda: page.script("return document.querySelectorAll('#print-area .print-rule').length") > 0,
                 "the printout")
        import base64
        pdf = base64.b64decode(page.driver.execute_cdp_cmd("Page.printToPDF", {"printBackground": False})["data"])
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "seite.pdf"), "wb") as out:
                out.write(pdf)
            subprocess.run(["pdftoppm", "-gray", "-r", "72", "-f", "1", "-l", "1", os.path.join(folder, "seite.pdf"),
                            os.path.join(folder, "seite")], check=True)
            picture = [name for name in os.listdir(folder) if name.endswith(".pgm")]
            with open(os.path.join(folder, picture[0]), "rb") as pgm:
                rows = dark_rows(pgm.read())
        self.assertTrue(rows, "no rule on the printed page")
        self.assertLess(rows[0], 150, "the rule stands at the top, under the file name")


class ModuleFault(unittest.TestCase):
    # Two ways a command fails inside the module: a trap of the WebAssembly code (as a read past
    # its memory raises it), and an exception out of one of the page's calls it made midway.
    FAULTS = {
        "trap": "quarnelPage.module._quarnel_command = () => {"
                " throw new WebAssembly.RuntimeError('memory access out of bounds'); };",
        "call": "const field = document.getElementById('field-1031');"
                "Object.defineProperty(field, 'textContent', {configurable: true,"
                " set() { delete field.textContent; throw new TypeError('kaputt'); }});",
    }

    def test_a_fault_inside_the_module_is_reported_and_the_page_starts_afresh(self):
        for how, fault in self.FAULTS.items():
            with self.subTest(how=how):
                page = fresh_page(HEX_LINK)
                page.script(fault)
                page.driver.find_element("css selector", "#menubar [data-id='1006']").click()  # a rebuild
                caption, text = page.message()
                self.assertEqual(caption, "Quarnel")
                self.assertTrue(text.startswith("Im Programm ist ein Fehler aufgetreten"), text)
                page.press("OK")
                # A fresh module without a file: the open box asks, and a file opens as ever.
                classes, _, _ = page.dialog()
                self.assertIn("open-file", classes)
                page.choose_file(os.path.join(Context.samples, "HALLO_2000_200C_2000.BIN"))
                self.assertEqual(page.field(1002), "HALLO_2000_200C_2000.BIN")
                page.command(1012)
                self.assertGreater(len(page.lines()), 3)
                self.assertEqual(len(page.script("return [...document.querySelectorAll('#menubar > .menu')]")), 1,
                                 "the menu bar is built once")


class ScreenReader(unittest.TestCase):
    def test_the_list_is_a_multi_select_listbox_that_names_the_current_row_and_its_place(self):
        page = fresh_page(SAMPLE_LINK)
        page.command(1012)
        keys(page, Keys.ARROW_DOWN, Keys.ARROW_DOWN)
        state = page.script(
            "const l = document.getElementById('list'), id = l.getAttribute('aria-activedescendant');"
            "const row = document.getElementById(id);"
            "return [l.getAttribute('role'), l.getAttribute('aria-multiselectable'), id, row.getAttribute('role'),"
            " row.getAttribute('aria-selected'), row.getAttribute('aria-posinset'), row.getAttribute('aria-setsize')]")
        self.assertEqual(state, ["listbox", "true", "line-2", "option", "true", "3", str(len(page.lines()))])

    def test_dialogs_are_named_status_is_announced_and_the_bar_separators_are_not_read(self):
        page = fresh_page(SAMPLE_LINK)
        page.button(1003)  # the page-count question
        named = page.script("const d = document.querySelector('dialog[open]');"
                            "return [document.getElementById(d.getAttribute('aria-labelledby')).textContent,"
                            " document.getElementById(d.getAttribute('aria-describedby')).textContent]")
        self.assertEqual(tuple(named), page.message())
        page.press("Nein")
        roles = page.script("return ['field-1002', 'field-1008', 'field-1020', 'field-1031', 'find-note']"
                            ".map(id => document.getElementById(id).getAttribute('role'))")
        self.assertEqual(roles, ["status"] * 5)
        self.assertEqual(page.script("return [...document.querySelectorAll('.bar-separator')]"
                                     ".map(s => s.getAttribute('aria-hidden'))"), ["true"] * 3)

    def test_actions_are_menu_items_and_only_the_choices_and_the_switch_say_whether_they_are_on(self):
        page = fresh_page(SAMPLE_LINK)
        page.command(1012)
        page.context_menu()
        roles = page.script("return [...document.querySelectorAll('#context-menu .item')]"
                            ".map(i => [i.textContent, i.getAttribute('role'), i.getAttribute('aria-checked')])")
        self.assertEqual(roles, [
            ["Trennlinien nach JMP, RET, ...", "menuitemradio", "true"],
            ["keine Trennlinien", "menuitemradio", "false"],
            ["Anfangsadresse für Reassemblieren setzen (nicht bei z80)", "menuitem", None],
            ["Zeile anzeigen", "menuitem", None],
            ["Programmfluss analysieren", "menuitemcheckbox", "false"],
            ["Als Code", "menuitem", None],
            ["Als Daten", "menuitem", None],
            ["Als Text", "menuitem", None],
            ["Als Worttabelle", "menuitem", None],
            ["Einsprung hinzufügen…", "menuitem", None],
            ["Kopieren", "menuitem", None],
        ])


class Host(unittest.TestCase):
    def test_make_run_webs_server_forbids_frames(self):
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            port = probe.getsockname()[1]
        server = subprocess.Popen([sys.executable, os.path.join(REPOSITORY, "scripts", "serve_web.py"), Context.site,
                                   str(port)], stdout=subprocess.PIPE)
        try:
            server.stdout.readline()  # it is listening once it has said where
            with urllib.request.urlopen(f"http://127.0.0.1:{port}/index.html") as answer:
                self.assertEqual(answer.headers["Content-Security-Policy"], "frame-ancestors 'none'")
                self.assertIn(b"quarnel.js", answer.read())
        finally:
            server.terminate()
            server.wait(10)
            server.stdout.close()
        with open(os.path.join(REPOSITORY, "README.md"), encoding="utf-8") as readme:
            self.assertIn("frame-ancestors 'none'", readme.read())


if __name__ == "__main__":
    unittest.main()
