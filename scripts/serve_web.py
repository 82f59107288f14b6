#!/usr/bin/python3
"""Serves the page's folder on this machine only, as make run-web does:

    serve_web.py FOLDER PORT

A static server like Python's own, but every answer says that no other site may
show the page in a frame (Content-Security-Policy: frame-ancestors 'none'). A
<meta> tag cannot say that; a host that serves the page should send it too.
"""
import functools
import http.server
import sys

FRAME_POLICY = "frame-ancestors 'none'"


class Handler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        self.send_header("Content-Security-Policy", FRAME_POLICY)
        super().end_headers()


def main():
    if len(sys.argv) != 3:
        sys.exit("Aufruf: serve_web.py ORDNER PORT")
    folder, port = sys.argv[1], int(sys.argv[2])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=folder))
    print(f"Quarnel im Browser: http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
