"""The browser suite's harness: a static file server for the page, one headless
Chromium driven through chromedriver, and a Page that works the viewer as a
user does (menus, buttons, right clicks, dialogs) and reads back what it shows.

Everything comes from the machine's own packages (Debian's chromium,
chromium-driver and python3-selenium); nothing is fetched at run time.
"""
import functools
import http.server
import os
import shutil
import tempfile
import threading
import time

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
WAIT_SECONDS = 20


class Context:
    """What every test case shares: the served folder, the server, the browser."""

    site = None          # the folder the server serves: the page, the samples, the fixtures
    url = None           # the page's address, ending in "/"
    requests = []        # paths the server was asked for, in order
    downloads = None     # where the browser puts downloaded files
    listing_tool = None  # quarnel-listing, for the bytes a save must match
    samples = None       # the repository's samples folder
    driver = None
    screenshot = None    # where the suite's picture of the page goes, when asked for

    @classmethod
    def start(cls, site_source, listing_tool, samples):
        cls.work = tempfile.mkdtemp(prefix="quarnel-web-")
        cls.site = os.path.join(cls.work, "site")
        shutil.copytree(site_source, cls.site)
        cls.downloads = os.path.join(cls.work, "downloads")
        os.makedirs(cls.downloads)
        cls.listing_tool = os.path.abspath(listing_tool)
        cls.samples = os.path.abspath(samples)
        shutil.copytree(cls.samples, os.path.join(cls.site, "samples"), dirs_exist_ok=True)
        # A page of the same site that forgets what the viewer kept in the browser.
        # The page left behind may write its preferences only once this one runs, so it clears twice.
        cls.put("reset.html", b"<!DOCTYPE html><title>reset</title><script>localStorage.clear();"
                              b"setTimeout(() => { localStorage.clear(); document.title = 'cleared'; }, 200);</script>")
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(_Handler, directory=cls.site))
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.url = f"http://127.0.0.1:{cls.server.server_address[1]}/"

        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                         "--window-size=1000,800", "--lang=de-DE", "--no-first-run", "--disable-extensions"):
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        cls.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        cls.driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": cls.downloads})

    @classmethod
    def stop(cls):
        if cls.driver is not None:
            cls.driver.quit()
        cls.server.shutdown()
        shutil.rmtree(cls.work, ignore_errors=True)

    @classmethod
    def put(cls, name, data):
        """A fixture file beside the page, as a collection would serve it."""
        path = os.path.join(cls.site, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(data)
        return path


class _Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        Context.requests.append(self.path)
        # "/slow/SECONDS/PATH" answers with PATH, that many seconds late: a slow site.
        if self.path.startswith("/slow/"):
            _, _, seconds, rest = self.path.split("/", 3)
            time.sleep(float(seconds))
            self.path = "/" + rest
        super().do_GET()

    def log_message(self, *args):
        pass


def wait_for(condition, what, seconds=WAIT_SECONDS):
    deadline = time.monotonic() + seconds
    while True:
        try:
            value = condition()
        except WebDriverException:
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.02)


# Where each item of the main menu sits: the drop-downs to open on the way.
_DATEI = ("Datei",)
_VOREINSTELLUNGEN = ("Datei", "Voreinstellungen")
MENU_PATHS = {
    1014: _DATEI, 1015: _DATEI, 1016: _DATEI, 1017: _DATEI, 1018: _DATEI, 999: _DATEI, 1000: _DATEI,
    998: _VOREINSTELLUNGEN, 997: _VOREINSTELLUNGEN, 995: _VOREINSTELLUNGEN, 994: _VOREINSTELLUNGEN,
    996: _VOREINSTELLUNGEN,
}


def fresh_page(query="", kept=None):
    """The page as on a first visit: nothing kept in the browser, or only the preference file's text."""
    Context.driver.get(Context.url + "reset.html")
    wait_for(lambda: Context.driver.title == "cleared", "the reset page")
    if kept is not None:
        Context.driver.execute_script("localStorage.setItem('quarnel.INI', arguments[0])", kept)
    return Page().open(query)


class Page:
    """The viewer's page in the shared browser."""

    def __init__(self):
        self.driver = Context.driver

    # ---- opening ----
    def open(self, query=""):
        """Loads the page afresh (a new run of the viewer) and waits until it has started or asks."""
        self.driver.get(Context.url + query)
        wait_for(lambda: self.script("return document.body.dataset.loaded === '1'"), "the module")
        wait_for(lambda: self.started() or self.dialog_open(), "start-up")
        return self

    def reload(self):
        """The browser's reload: the page is left (the window closes) and opened again at the same address."""
        self.driver.refresh()
        wait_for(lambda: self.script("return document.body.dataset.loaded === '1'"), "the module")
        wait_for(lambda: self.started() or self.dialog_open(), "start-up")
        return self

    def started(self):
        return self.script("return document.body.dataset.started === '1' && !quarnelPage.busy")

    def wait_idle(self):
        wait_for(lambda: self.script("return !quarnelPage.busy") or self.dialog_open(), "the shell")

    def script(self, code, *args):
        return self.driver.execute_script(code, *args)

    # ---- what the window shows ----
    def field(self, control):
        return self.script("return document.getElementById(arguments[0]).textContent", f"field-{control}")

    def caption(self):
        return self.script("return document.getElementById('caption').textContent")

    def lines(self):
        """Every line of the list, as the page reads them for its rows."""
        return self.script("const n = quarnelPage.lineCount, out = [];"
                           "for (let i = 0; i < n; i++) out.push(quarnelPage.line(i)); return out;")

    def rows(self):
        """The rows the page holds in its list, top to bottom: only those in sight."""
        return self.script("return [...document.querySelectorAll('#rows .row:not([hidden])')]"
                           ".sort((a, b) => a.dataset.index - b.dataset.index).map(r => r.textContent)")

    def selected(self):
        return self.script("return quarnelPage.selected")

    def menu_state(self, command):
        """(enabled, checked) of a main-menu item."""
        return tuple(self.script("const item = document.querySelector(`#menubar [data-id='${arguments[0]}']`);"
                                 "return [!item.disabled, item.classList.contains('checked')]", command))

    def list_element(self):
        return self.driver.find_element(By.ID, "list")

    # ---- commands ----
    def command(self, command):
        """Chooses a main-menu item as a user does, opening its drop-downs on the way."""
        for title in MENU_PATHS.get(command, ()):
            popup = self.driver.find_element(By.XPATH, f"//div[@id='menubar']//button[contains(@class,'popup')]"
                                                       f"[normalize-space(.)='{title}']")
            popup.click()
        self.driver.find_element(By.CSS_SELECTOR, f"#menubar [data-id='{command}']").click()
        self.wait_idle()

    def button(self, command):
        self.driver.find_element(By.CSS_SELECTOR, f"[data-button='{command}']").click()
        self.wait_idle()

    def context_menu(self):
        """Right click into the list; the items of the menu that opens, as (text, checked), separators as None."""
        ActionChains(self.driver).context_click(self.list_element()).perform()
        return self.script("const menu = document.getElementById('context-menu');"
                           "if (menu.hidden) return [];"
                           "return [...menu.children].map(c => c.tagName === 'HR' ? null :"
                           " [c.textContent, c.classList.contains('checked')])")

    def choose_context(self, text):
        items = self.context_menu()
        assert [text, True] in items or [text, False] in items, f"{text} not in {items}"
        self.driver.find_element(By.XPATH, f"//div[@id='context-menu']/button[.='{text}']").click()
        time.sleep(0.05)
        self.wait_idle()

    # ---- dialogs ----
    def dialog_open(self):
        return self.script("return document.querySelectorAll('dialog[open]').length > 0")

    def dialog(self):
        """The topmost open dialog: (its classes, caption, text)."""
        wait_for(self.dialog_open, "a dialog")
        return tuple(self.script(
            "const all = document.querySelectorAll('dialog[open]'), d = all[all.length - 1];"
            "const text = d.querySelector('.text');"
            "return [d.className, d.querySelector('.caption').textContent, text ? text.textContent : null]"))

    def message(self):
        """The open message box as (caption, text); waits for it."""
        classes, caption, text = self.dialog()
        assert "message" in classes, f"a {classes} is open, not a message box"
        return caption, text

    def press(self, label):
        """Presses the button of the topmost dialog whose text (without its underline) is the label."""
        wait_for(self.dialog_open, "a dialog")
        self.script("const all = document.querySelectorAll('dialog[open]'), d = all[all.length - 1];"
                    "const b = [...d.querySelectorAll('button')].find(b => b.textContent === arguments[0]);"
                    "if (!b) throw new Error('no button ' + arguments[0]); b.click();", label)
        time.sleep(0.05)
        self.wait_idle()

    def answer(self, label):
        """Reads the open message box and presses one of its buttons; returns (caption, text)."""
        seen = self.message()
        self.press(label)
        return seen

    def choose_file(self, path):
        """Answers the open-file dialog with a file of the machine, as its picker would."""
        classes, caption, _ = self.dialog()
        assert "open-file" in classes, f"a {classes} is open, not the open dialog"
        self.driver.find_element(By.CSS_SELECTOR, "dialog[open] input[type=file]").send_keys(os.path.abspath(path))
        wait_for(lambda: not self.script("return !!document.querySelector('dialog.open-file[open]')"),
                 "the open dialog to close")
        self.wait_idle()
        return caption

    def type_into_dialog(self, text, clear=True):
        field = self.driver.find_element(By.CSS_SELECTOR, "dialog[open] input[type=text]")
        if clear:
            field.clear()
        field.send_keys(text)
        return field

    def drop_file(self, name, data, onto="list"):
        """A file dropped on an element of the page, made in the page as a drag from the desktop would bring it."""
        self.script("const bytes = new Uint8Array(arguments[1]);"
                    "const transfer = new DataTransfer();"
                    "transfer.items.add(new File([bytes], arguments[0]));"
                    "const target = document.getElementById(arguments[2]);"
                    "target.dispatchEvent(new DragEvent('dragover', {dataTransfer: transfer, bubbles: true}));"
                    "target.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true}));",
                    name, list(data), onto)
        time.sleep(0.05)
        wait_for(lambda: self.script("return !quarnelPage.busy") or self.dialog_open(), "the dropped file")

    def browser_errors(self):
        return [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]
