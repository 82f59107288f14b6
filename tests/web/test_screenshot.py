"""The README's picture of the page: the sample as a reassembly, a line selected."""
import os
import unittest

from browser import Context, fresh_page

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


class Screenshot(unittest.TestCase):
    def test_the_page_on_the_sample_as_a_reassembly(self):
        page = fresh_page("?file=samples/SPIEL_2000_27FF_2000.BIN")
        page.command(1012)
        page.driver.find_element("css selector", "#rows .row[data-index='6']").click()
        path = Context.screenshot or os.path.join(Context.work, "screenshot-web.png")
        page.driver.find_element("id", "window").screenshot(path)
        with open(path, "rb") as picture:
            self.assertEqual(picture.read(8), PNG_SIGNATURE)


if __name__ == "__main__":
    unittest.main()
