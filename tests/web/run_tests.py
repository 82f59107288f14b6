#!/usr/bin/python3
"""Runs the browser suite: the page of build-web/ in headless Chromium.

    run_tests.py --site build-web --listing build/bin/quarnel-listing [--screenshot PNG] [-k PATTERN]
"""
import argparse
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from browser import Context  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True, help="the folder make web built")
    parser.add_argument("--listing", required=True, help="quarnel-listing, whose -o output a save must match")
    parser.add_argument("--samples", default=os.path.join(HERE, "..", "..", "samples"))
    parser.add_argument("--screenshot", help="where to put the picture of the page the suite takes")
    parser.add_argument("-k", dest="pattern", action="append", help="only tests whose name holds this")
    args = parser.parse_args()

    loader = unittest.TestLoader()
    if args.pattern:
        loader.testNamePatterns = [f"*{pattern}*" for pattern in args.pattern]
    suite = loader.discover(HERE, pattern="test_*.py", top_level_dir=HERE)
    Context.start(args.site, args.listing, args.samples)
    Context.screenshot = os.path.abspath(args.screenshot) if args.screenshot else None
    try:
        result = unittest.TextTestRunner(verbosity=2).run(suite)
    finally:
        Context.stop()
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
