#!/usr/bin/env python3
"""Serves the page's folder on localhost as a host of the game should be set up: a file
with a precompressed copy beside it (NAME.br, NAME.gz) goes as that copy to a browser
that takes it, with Content-Encoding, the file's own type and Vary: Accept-Encoding.
Every file is checked with the server each time (Cache-Control: no-cache): the names
stay the same from one build to the next, and the service worker's version is how a
new build reaches a player.

    web/serve.py FOLDER PORT
"""
import http.server
import os
import sys

# The encodings tried, best first: what the copy's name ends in, the header's name.
ENCODINGS = (('.br', 'br'), ('.gz', 'gzip'))
TYPES = {'.wasm': 'application/wasm', '.data': 'application/octet-stream',
         '.webmanifest': 'application/manifest+json', '.js': 'text/javascript',
         '.ico': 'image/x-icon'}


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        accepted = [e.strip().split(';')[0] for e in self.headers.get('Accept-Encoding', '').split(',')]
        for suffix, name in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                return self.send_copy(path, path + suffix, name)
        return super().send_head()

    def send_copy(self, path, copy, encoding):
        body = open(copy, 'rb')
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', encoding)
        self.send_header('Content-Length', str(os.fstat(body.fileno()).st_size))
        self.send_header('Vary', 'Accept-Encoding')
        self.end_headers()
        return body

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: web/serve.py FOLDER PORT')
    os.chdir(sys.argv[1])
    server = http.server.ThreadingHTTPServer(('127.0.0.1', int(sys.argv[2])), PageHandler)
    print(f'web: serving the game at http://localhost:{sys.argv[2]}/', flush=True)
    server.serve_forever()


if __name__ == '__main__':
    main()
