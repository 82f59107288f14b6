"""Every sample in both views, and the unknown file reassembled on request: the page lists
what quarnel-listing lists and shows the same five status fields."""
import os
import subprocess
import unittest

from browser import Context, fresh_page

REASSEMBLY_QUESTION_ANSWERS = {"Ja": ("--as-code",), "Nein": ()}


def listing(*arguments):
    done = subprocess.run([Context.listing_tool, *arguments], check=True, capture_output=True)
    return done.stdout.decode("utf-8").split("\n")[:-1]


def samples():
    return sorted(name for name in os.listdir(Context.samples) if not name.endswith(".py") and not name.startswith("."))


class Samples(unittest.TestCase):
    def test_each_sample_in_both_views_as_quarnel_listing_lists_it(self):
        for name in samples():
            path = os.path.join(Context.samples, name)
            with self.subTest(sample=name):
                page = fresh_page("?file=samples/" + name)
                fields = [page.field(control) for control in (1002, 1008, 1020, 1025, 1031)]
                self.assertEqual(fields, listing("-v", "hex", "-i", path))
                self.assertEqual(page.lines(), listing("-v", "hex", path))
                page.command(1012)
                if page.dialog_open():
                    continue  # the unknown file: its question has a test of its own
                self.assertEqual(page.lines(), listing("-v", "text", path))
                self.assertEqual(page.field(1031), listing("-v", "text", "-i", path)[4])

    def test_the_unknown_file_is_reassembled_only_when_the_question_is_answered_yes(self):
        path = os.path.join(Context.samples, "ZEICHEN.BIN")
        for answer, arguments in REASSEMBLY_QUESTION_ANSWERS.items():
            with self.subTest(answer=answer):
                page = fresh_page("?file=samples/ZEICHEN.BIN")
                page.command(1012)
                caption, _ = page.answer(answer)
                self.assertEqual(page.lines(), listing("-v", "text", *arguments, path))


if __name__ == "__main__":
    unittest.main()
