"""A cassette recording on the page: read in slices from the file the user chose or the site links,
listed as its files; Enter and a double click show one, the Datei menu goes back to the list and
saves one as a z80 file. The recordings are made here by the tests' own recorder."""
import os
import shutil
import subprocess
import tempfile
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import Context, fresh_page, wait_for

# The game after half a second of silence takes 4.66 s; the Turbo file after its own half second.
LIST_LINES = [
    "  1  AC1    SPIEL            2000h 204Eh 2000h      1      0  0:00",
    "  2  Turbo  ZEICHEN          3000h 3017h -" + " " * 10 + "1      0  0:05",
]
SAVE_Z80 = 1017
RECORDING_FILES = 1018


def record(path, *pieces):
    recorder = os.path.join(os.path.dirname(Context.listing_tool), "quarnel-make-recording")
    subprocess.run([recorder, path, *pieces], check=True)


def two_files(path):
    samples = Context.samples
    record(path, "ac1", "SPIEL", "2000", "2000", os.path.join(samples, "SPIEL_2000_27FF_2000.BIN"),
           "turbo", "ZEICHEN", "P", "3000", os.path.join(samples, "ZEICHEN.BIN"))


def setUpModule():
    # Stereo at 48 kHz: 2.3 MB, read by the shell in slices of 128 KB.
    folder = tempfile.mkdtemp(prefix="quarnel-band-")
    try:
        local = os.path.join(folder, "band.wav")
        two_files(local)
        subprocess.run([os.path.join(os.path.dirname(Context.listing_tool), "quarnel-make-recording"),
                        os.path.join(folder, "stereo.wav"), "--rate", "48000", "--stereo", "ac1", "SPIEL", "2000",
                        "2000", os.path.join(Context.samples, "SPIEL_2000_27FF_2000.BIN"),
                        "turbo", "ZEICHEN", "P", "3000", os.path.join(Context.samples, "ZEICHEN.BIN")], check=True)
        with open(local, "rb") as wav:
            Context.put("fixtures/band.wav", wav.read())
        with open(os.path.join(folder, "stereo.wav"), "rb") as wav:
            Context.put("fixtures/stereo.wav", wav.read())
    finally:
        shutil.rmtree(folder)


class Recording(unittest.TestCase):
    def test_a_chosen_recording_lists_its_files_and_enter_shows_one(self):
        page = fresh_page()
        page.browser_errors()  # what earlier tests left in the browser's log
        page.choose_file(os.path.join(Context.site, "fixtures", "band.wav"))
        self.assertEqual(page.lines(), LIST_LINES)
        self.assertEqual(page.rows(), LIST_LINES)
        self.assertEqual(page.field(1008), "Dateityp  : Kassettenaufnahme")
        self.assertEqual(page.menu_state(RECORDING_FILES), (False, False))

        rows = page.driver.find_elements(By.CSS_SELECTOR, "#rows .row:not([hidden])")
        rows[1].click()
        ActionChains(page.driver).send_keys(Keys.ENTER).perform()
        page.wait_idle()
        self.assertEqual(page.field(1002), "ZEICHEN.z80")
        self.assertTrue(page.lines()[0].startswith("3ØØØh: ØØ 3Ø 17 3Ø"), page.lines()[0])
        self.assertEqual(page.menu_state(RECORDING_FILES), (True, False))

        page.command(RECORDING_FILES)
        self.assertEqual(page.lines(), LIST_LINES)
        self.assertEqual(page.selected(), 1)
        rows = page.driver.find_elements(By.CSS_SELECTOR, "#rows .row:not([hidden])")
        ActionChains(page.driver).double_click(rows[0]).perform()
        page.wait_idle()
        self.assertEqual(page.field(1002), "SPIEL.z80")
        self.assertEqual([e for e in page.browser_errors() if "favicon" not in e["message"]], [])

    def test_a_linked_recording_is_fetched_whole_and_read_in_slices(self):
        page = fresh_page("?file=fixtures/stereo.wav")
        self.assertEqual(page.lines(), LIST_LINES)
        self.assertEqual(page.field(1002), "stereo.wav")

    def test_save_as_z80_file_downloads_the_file_of_the_selected_line(self):
        shutil.rmtree(Context.downloads)
        os.makedirs(Context.downloads)
        page = fresh_page("?file=fixtures/band.wav")
        page.command(SAVE_Z80)
        classes, caption, _ = page.dialog()
        self.assertIn("save-file", classes)
        self.assertEqual(caption, "Als z80-Datei sichern")
        self.assertEqual(page.script("return document.querySelector('dialog[open] input.name').value"), "SPIEL.z80")
        page.press("Speichern")
        self.assertEqual(page.answer("OK"), ("Datei wurde als z80-Datei gespeichert", "SPIEL.z80"))
        path = os.path.join(Context.downloads, "SPIEL.z80")
        wait_for(lambda: os.path.exists(path) and not os.path.exists(path + ".crdownload"), "the download")
        time.sleep(0.1)
        with open(path, "rb") as saved:
            z80 = saved.read()
        with open(os.path.join(Context.samples, "SPIEL_2000_27FF_2000.BIN"), "rb") as game:
            data = game.read()
        self.assertEqual(z80, b"\x00\x20\x4E\x20\x00\x20QUARNLM\xD3\xD3\xD3SPIEL" + bytes(11) + data)
