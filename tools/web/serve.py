#!/usr/bin/python3
"""Serves the browser build's folder on 127.0.0.1, compressed as a web server would (a file's
Brotli copy that the build wrote beside it, NAME.br, to a browser that takes Brotli; else gzip), with
the caching a deployment should have: the game's files, named by a hash of their bytes, are
kept by browsers for good; the page, its scripts, the manifest and the service worker are
asked for again each time, answered "not modified" (304) when they are not.

  serve.py SITE_DIR [PORT]      (PORT 0 picks a free one; the address is printed either way)
"""
import email.utils
import functools
import gzip
import hashlib
import http.server
import os
import re
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".svg": "image/svg+xml", ".html": "text/html; charset=utf-8", ".css": "text/css",
         ".webmanifest": "application/manifest+json", ".png": "image/png"}
HASHED = re.compile(r"\.[0-9a-f]{12}\.")  # game.1a2b3c4d5e6f.wasm
FOREVER = "public, max-age=31536000, immutable"
ASK_AGAIN = "no-cache"


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    cache = {}  # (path, gzip) -> (mtime, size, body, etag)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()  # its 404
        taken = {e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")}
        encoding = "br" if "br" in taken and os.path.isfile(path + ".br") else \
            "gzip" if "gzip" in taken else None
        stat = os.stat(path)
        cached = self.cache.get((path, encoding))
        if not cached or cached[0] != stat.st_mtime or cached[1] != stat.st_size:
            with open(path, "rb") as f:
                raw = f.read()
            if encoding == "br":
                with open(path + ".br", "rb") as f:
                    body = f.read()
            else:
                body = gzip.compress(raw, compresslevel=6, mtime=0) if encoding else raw
            tag = {"br": "-br", "gzip": "-gz", None: ""}[encoding]
            etag = '"' + hashlib.sha256(raw).hexdigest()[:32] + tag + '"'
            cached = self.cache[(path, encoding)] = (stat.st_mtime, stat.st_size, body, etag)
        body, etag = cached[2], cached[3]
        modified = email.utils.formatdate(stat.st_mtime, usegmt=True)
        fresh = etag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]
        if not fresh and "If-None-Match" not in self.headers:
            since = self.headers.get("If-Modified-Since")
            try:
                fresh = since is not None and \
                    email.utils.parsedate_to_datetime(since).timestamp() >= int(stat.st_mtime)
            except (TypeError, ValueError):
                fresh = False
        self.send_response(304 if fresh else 200)
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", modified)
        self.send_header("Vary", "Accept-Encoding")
        name = os.path.basename(path)
        self.send_header("Cache-Control", FOREVER if HASHED.search(name) else ASK_AGAIN)
        if fresh:
            self.end_headers()
            return None
        self.send_header("Content-Type", self.guess_type(path))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(len(body)))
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
