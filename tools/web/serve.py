#!/usr/bin/python3
"""Serves the browser build's folder on 127.0.0.1, gzip-compressed as a web server would.

  serve.py SITE_DIR [PORT]      (PORT 0 picks a free one; the address is printed either way)
"""
import functools
import gzip
import http.server
import os
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".svg": "image/svg+xml", ".html": "text/html; charset=utf-8", ".css": "text/css"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    cache = {}  # path -> (mtime, gzipped bytes)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(path):
            return super().send_head()
        mtime = os.path.getmtime(path)
        cached = self.cache.get(path)
        if not cached or cached[0] != mtime:
            with open(path, "rb") as f:
                cached = self.cache[path] = (mtime, gzip.compress(f.read(), compresslevel=6))
        body = cached[1]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return _Body(body)

    def log_message(self, format, *args):
        if os.environ.get("DOMINOES_SERVE_LOG"):
            super().log_message(format, *args)


class _Body:
    def __init__(self, data):
        self.data = data

    def read(self, *_):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def main():
    site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    handler = functools.partial(Handler, directory=site)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"Serving the game on http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
