"""Starts tools/panel_server.py as a child process for the tests."""

from __future__ import annotations

import http.client
import json
import os
import re
import subprocess
import sys
import tempfile
import threading
import urllib.parse

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SERVER = os.path.join(TOOLS, "panel_server.py")

# Generated media is kept between runs (made again only when missing).
SHARED_MEDIA = os.environ.get("ZENTROVA_PANEL_TEST_MEDIA",
                              os.path.join(tempfile.gettempdir(), "zentrova-panel-test-media"))

USER, PASSWORD = "tester", "s3cret"


class Panel:
    """A running panel. `port` is where it was started, `reported_port` what
    the login answer announces (the second listener when there is one), `tls_port`
    the TLS listener's port when it has one."""

    def __init__(self, *extra_args, media_dir=SHARED_MEDIA, user=USER, password=PASSWORD,
                 lazy_media=True):
        args = [sys.executable, SERVER, "--port", "0", "--username", user, "--password", password,
                "--media-dir", media_dir, *extra_args]
        if lazy_media:
            args.append("--lazy-media")
        self.user, self.password = user, password
        self.proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     stdin=subprocess.DEVNULL, text=True)
        line = self.proc.stdout.readline()
        m = re.fullmatch(r"listening http://127\.0\.0\.1:(\d+) reported_port=(\d+)(?: tls_port=(\d+))?\n", line)
        if not m:
            self.proc.kill()
            raise RuntimeError(f"unexpected first line {line!r}: {self.proc.stderr.read()}")
        self.port, self.reported_port = int(m.group(1)), int(m.group(2))
        self.tls_port = int(m.group(3)) if m.group(3) else None
        self.first_line = line
        # keep the pipe drained so the server never blocks on its own log
        self.stderr_lines = []
        self._drainer = threading.Thread(target=self._drain, daemon=True)
        self._drainer.start()

    def _drain(self):
        for line in self.proc.stderr:
            self.stderr_lines.append(line)

    def stop(self, timeout=10):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self._drainer.join(5)
        self.proc.stdout.close()
        self.proc.stderr.close()
        return self.proc.returncode

    # ---------------- requests ----------------

    def request(self, path, method="GET", headers=None, port=None, timeout=30, tls=None):
        """(status, headers dict with lower-case names, body bytes). With `tls` (an
        ssl.SSLContext) the request goes over TLS, to the TLS port unless `port` is given."""
        if tls:
            conn = http.client.HTTPSConnection("127.0.0.1", port or self.tls_port, timeout=timeout, context=tls)
        else:
            conn = http.client.HTTPConnection("127.0.0.1", port or self.port, timeout=timeout)
        try:
            conn.request(method, path, headers=headers or {})
            resp = conn.getresponse()
            body = resp.read()
            return resp.status, {k.lower(): v for k, v in resp.getheaders()}, body
        finally:
            conn.close()

    def api_path(self, action=None, user=None, password=None, **params):
        query = [("username", self.user if user is None else user),
                 ("password", self.password if password is None else password)]
        if action:
            query.append(("action", action))
        query += list(params.items())
        return "/player_api.php?" + urllib.parse.urlencode(query)

    def api(self, action=None, **params):
        status, headers, body = self.request(self.api_path(action, **params))
        return status, body

    def api_json(self, action=None, **params):
        status, body = self.api(action, **params)
        assert status == 200, (status, body[:200])
        return json.loads(body)

    def control(self, name, **params):
        path = f"/_control/{name}"
        if params:
            path += "?" + urllib.parse.urlencode(params)
        status, _, body = self.request(path, timeout=330)
        return status, json.loads(body) if body else None

    def stream_path(self, kind, name, user=None, password=None):
        return f"/{kind}/{self.user if user is None else user}/" \
               f"{self.password if password is None else password}/{name}"

    def wait_media(self):
        status, answer = self.control("wait-media", timeout=600)
        if status != 200:
            raise RuntimeError(f"media not ready: {answer}")


def without_port(body: bytes, panel: Panel) -> bytes:
    """Picture addresses carry the port; take it out to compare two panels."""
    return body.replace(b"127.0.0.1:%d" % panel.reported_port, b"127.0.0.1:PORT")
