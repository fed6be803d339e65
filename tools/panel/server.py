"""HTTP side of the test panel: player_api.php, stream paths, pictures, and
the /_control/ interface that tests use to make the panel misbehave."""

from __future__ import annotations

import argparse
import html
import json
import re
import select
import signal
import socket
import ssl
import sys
import threading
import time
import traceback
from collections import OrderedDict, deque
from datetime import datetime
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qsl, unquote, urlsplit

from . import media as media_mod
from .catalogue import Catalogue
from .guide import GUIDE_FORMATS, encoded, guide_start, xmltv_pieces
from .stream_faults import PIECE_BYTES, StreamFaults

LIST_ACTIONS = ("get_live_categories", "get_vod_categories", "get_series_categories",
                "get_live_streams", "get_vod_streams", "get_series")
DETAIL_ACTIONS = ("get_vod_info", "get_series_info", "get_short_epg", "get_simple_data_table")
STREAM_TARGETS = ("live", "segment", "movie", "series", "timeshift", "images")
# Answer shapes seen on real panels, each a mode of its own: login answers of accounts that
# are not usable, of https panels and of servers that are not panels, and list and detail
# answers with the odd fields some panels send.
SHAPES = ("expired", "banned", "disabled", "lapsed", "unlimited", "https", "https-no-port",
          "html", "m3u", "odd", "deep")
# Answers of panels that name the wrong cause if read naively: a login refused with 404, a list
# answered with the login answer of an account that has lapsed, episodes filed under the
# wrong season keys, a login answer far larger than any panel's.
CAUSE_SHAPES = ("refuse-404", "lapsed-list", "misfiled-seasons", "huge")
HUGE_BYTES = 48 * 1024 * 1024   # the "huge" login answer, past any client's cap
DEEP_LEVELS = 50000         # how deep the "deep" shape nests its answers (about 100 KB)
MODES = ("status", "empty", "hang", "cut", "malformed", "slow") + SHAPES + CAUSE_SHAPES
HTTPS_PORT = "25463"        # the https_port of the "https" login shape when no TLS listener runs

HLS_WINDOW = 6              # segments listed in a live playlist
HLS_BACKLOG = 30            # how far behind the live edge segments stay available
TS_STREAM_SECONDS = 600     # a plain .ts live stream ends after ten minutes
HOLD_SECONDS = 300          # longest time a "hang" or "slow" answer holds a connection
DEFAULT_EPG_LIMIT = 4
EXP_DATE = "1893456000"     # 2030-01-01
CREATED_AT = "1609459200"   # 2021-01-01

JSON_TYPE = "application/json"
HTML_TYPE = "text/html; charset=utf-8"
M3U8_TYPE = "application/vnd.apple.mpegurl"
TS_TYPE = "video/mp2t"
MKV_TYPE = "video/x-matroska"
PNG_TYPE = "image/png"

REASONS = {200: "OK", 206: "Partial Content", 400: "Bad Request", 401: "Unauthorized",
           403: "Forbidden", 404: "Not Found", 416: "Range Not Satisfiable",
           500: "Internal Server Error", 502: "Bad Gateway", 503: "Service Unavailable"}


def log(msg: str):
    print(f"[panel] {msg}", file=sys.stderr, flush=True)


def html_page(status: int) -> bytes:
    reason = html.escape(REASONS.get(status, "Error"))
    return (f"<html>\r\n<head><title>{status} {reason}</title></head>\r\n<body>\r\n"
            f"<center><h1>{status} {reason}</h1></center>\r\n</body>\r\n</html>\r\n").encode()


class Reply:
    """An answer before it is written: a whole body, or chunks of unknown length."""

    def __init__(self, status=200, ctype=JSON_TYPE, body=b"", headers=None, chunks=None):
        self.status = status
        self.ctype = ctype
        self.body = body
        self.headers = headers or []
        self.chunks = chunks        # iterator of bytes; the connection closes after it


def page(status: int) -> Reply:
    return Reply(status, HTML_TYPE, html_page(status))


class Rule:
    def __init__(self, mode, status, count, seconds, rate):
        self.mode, self.status, self.count = mode, status, count
        self.seconds, self.rate = seconds, rate

    def as_json(self, target):
        return {"target": target, "mode": self.mode, "status": self.status, "remaining": self.count,
                "seconds": self.seconds, "rate": self.rate}


class PanelState:
    def __init__(self, args, ports, reported_port, tls_port=None):
        self.args = args
        self.username = args.username
        self.password = args.password
        self.ports = ports
        self.reported_port = reported_port
        self.tls_port = tls_port
        from zoneinfo import ZoneInfo
        self.tz = ZoneInfo(args.timezone)
        self.media = media_mod.Media(args.media_dir, log)
        self.catalogue = Catalogue(args.seed, args.lives, args.movies, args.series, reported_port,
                                   tz=self.tz, log=log, cache_dir=args.media_dir)
        self.rules: dict[str, Rule] = {}
        self.requests = deque(maxlen=50000)
        self.lock = threading.Lock()
        self.pictures = OrderedDict()
        self.stream_faults = StreamFaults()
        self.live_as_ts = False     # /_control/live-as-ts: HLS live addresses get the TS stream
        self.guide = None           # (first start, pieces) of the last compressed guide sent whole

    # ---------------- the guide ----------------

    def guide_body(self):
        """The guide's body in pieces. A compressed body is kept once it has been sent whole
        (until the guide's first day moves): the next requests are served at the network's
        pace, as a real panel's cached file would be. A plain one is made anew."""
        args = self.args
        first = guide_start(time.time(), args.guide_days)
        with self.lock:
            kept = self.guide if self.guide and self.guide[0] == first else None
        if kept:
            yield from kept[1]
            return
        made = []
        for piece in encoded(xmltv_pieces(self.catalogue, time.time(), args.guide_days, args.guide_per_day),
                             args.guide_format):
            if args.guide_format != "plain":
                made.append(piece)
            yield piece
        if made:
            with self.lock:
                self.guide = (first, made)

    # ---------------- misbehaviour rules ----------------

    def take_rule(self, target):
        with self.lock:
            for key in (target, "*"):
                rule = self.rules.get(key)
                if rule is None:
                    continue
                if rule.count is not None:
                    rule.count -= 1
                    if rule.count <= 0:
                        del self.rules[key]
                return rule
        return None

    def record(self, entry):
        with self.lock:
            self.requests.append(entry)

    def picture(self, kind, name):
        key = (kind, name)
        with self.lock:
            if key in self.pictures:
                self.pictures.move_to_end(key)
                return self.pictures[key]
        data = media_mod.picture(kind, name)
        with self.lock:
            self.pictures[key] = data
            while len(self.pictures) > 256:
                self.pictures.popitem(last=False)
        return data

    def examples(self):
        c = self.catalogue
        out = {}
        if c.n_live:
            out["live"] = c.live_id(0)
            archive = [c.live_id(i) for i in range(min(c.n_live, 50)) if c.live_item(i)["tv_archive"]]
            if archive:
                out["live_archive"] = archive[0]
        if c.n_movie:
            out["movie"] = c.movie_id(0)
        if c.n_series:
            out["series"] = c.series_id(0)
            info = c.series_info(c.series_id(0))
            out["episode"] = int(info["episodes"]["1"][0]["id"])
        return out


# --------------------------------------------------------------------------
# Request handling
# --------------------------------------------------------------------------

class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "zentrova-test-panel/1.0"
    sys_version = ""
    timeout = 120

    @property
    def state(self) -> PanelState:
        return self.server.state

    def log_message(self, fmt, *args):
        if self.state.args.verbose:
            log(f"{self.client_address[0]}:{self.server.server_address[1]} {fmt % args}")

    def setup(self):
        super().setup()
        if isinstance(self.connection, ssl.SSLSocket):
            self.connection.do_handshake()

    def do_GET(self):
        self._serve(head=False)

    def do_HEAD(self):
        self._serve(head=True)

    # ---------------- dispatch ----------------

    def _serve(self, head):
        url = urlsplit(self.path)
        path, query = url.path, url.query
        if path.startswith("/_control/"):
            self._send(self._control(path, query), head)
            return
        entry = {"method": self.command, "path": path, "query": query,
                 "port": self.server.server_address[1], "time": round(time.time(), 3)}
        if self.headers.get("Range"):
            entry["range"] = self.headers["Range"]
        self.state.record(entry)
        params = dict(parse_qsl(query, keep_blank_values=True))
        target, produce = self._route(path, params)
        with self.state.stream_faults.held(target, self.connection):
            fault = self.state.stream_faults.take(target) if target in STREAM_TARGETS else None
            if fault is not None:
                self._stream_fault(fault, produce, head)
                return
            rule = self.state.take_rule(target) if target else None
            if rule is None:
                try:
                    reply = produce(False)
                except Exception:             # a fault here must still answer
                    traceback.print_exc()
                    reply = page(500)
                self._send(reply, head)
            else:
                self._misbehave(rule, target, produce, head)

    def _route(self, path, params):
        if path == "/player_api.php":
            action = params.get("action")
            return (action or "login"), lambda shape: self._api(action, params, shape)
        parts = path.split("/")
        if len(parts) == 5 and parts[1] in ("live", "movie", "series"):
            kind = parts[1]
            return kind, lambda bad: self._stream(kind, parts[2], parts[3], parts[4], bad)
        if len(parts) == 6 and parts[1] == "hls":
            return "segment", lambda bad: self._segment(parts[2], parts[3], parts[4], parts[5], bad)
        if path == "/streaming/timeshift.php":
            return "timeshift", lambda bad: self._timeshift(params, bad)
        if path == "/xmltv.php":
            return "xmltv", lambda bad: self._xmltv(params, bad)
        if len(parts) == 4 and parts[1] == "images":
            return "images", lambda bad: self._picture(parts[2], parts[3], bad)
        return None, lambda bad: page(404)

    def _authorised(self, user, password):
        return user == self.state.username and password == self.state.password

    # ---------------- player_api.php ----------------

    def _api(self, action, params, shape):
        st = self.state
        c = st.catalogue
        bad = shape is True or shape == "malformed"
        if shape == "html":
            return Reply(200, HTML_TYPE, b"<!DOCTYPE html><html><head><title>Welcome</title></head>"
                                         b"<body><h1>It works!</h1></body></html>")
        if shape == "m3u":
            return Reply(200, "audio/x-mpegurl",
                         b"#EXTM3U\n#EXTINF:-1,Channel one\nhttp://127.0.0.1/live/a/b/1.ts\n")
        if shape == "deep":                   # a hostile answer: lists within lists
            nested = b"[" * DEEP_LEVELS + b"]" * DEEP_LEVELS
            if action in LIST_ACTIONS:
                return Reply(body=b'[{"name":"deep","stream_id":1},{"a":' + nested + b"}]")
            return Reply(body=b'{"user_info":{"auth":1},"info":' + nested + b',"epg_listings":' + nested + b"}")
        if not self._authorised(params.get("username"), params.get("password")):
            # The login itself answers 200; an action with bad credentials answers 401.
            return Reply(200 if action is None else 401, JSON_TYPE, b'{"user_info":{"auth":0}}')
        if action is None:
            if bad:
                return Reply(body=c.encode({"user_info": "Active", "server_info": []}))
            return Reply(body=c.encode(self._login_answer(shape)))
        if action in LIST_ACTIONS:
            body = c.list_body(action)
            if shape == "odd":
                return Reply(body=c.encode(_odd_list(action, json.loads(body))))
            return Reply(body=_break_list(body) if bad else body)
        if action == "get_vod_info":
            if bad:
                return Reply(body=b'{"info":"broken","movie_data":[]}')
            info = c.vod_info(_as_int(params.get("vod_id")))
            if info and shape == "odd":
                info = _odd_vod_info(info)
            return Reply(body=c.encode(info) if info else b'{"info":[]}')
        if action == "get_series_info":
            if bad:
                return Reply(body=b'{"seasons":[],"info":"Broken","episodes":42}')
            info = c.series_info(_as_int(params.get("series_id")))
            if info and shape == "odd":
                info = _odd_series_info(info)
            return Reply(body=c.encode(info) if info else b"[]")
        if action == "get_short_epg":
            limit = _as_int(params.get("limit"))
            limit = DEFAULT_EPG_LIMIT if limit is None else max(0, min(limit, 48))
            answer = c.short_epg(_as_int(params.get("stream_id")), limit, time.time())
            if bad:
                answer["epg_listings"].insert(len(answer["epg_listings"]) // 2, 42)
            return Reply(body=c.encode(answer))
        if action == "get_simple_data_table":
            answer = c.simple_data_table(_as_int(params.get("stream_id")), time.time())
            if bad:
                answer["epg_listings"].insert(len(answer["epg_listings"]) // 2, 42)
            return Reply(body=c.encode(answer))
        return Reply(body=b"[]")

    def _login_answer(self, shape=None):
        st = self.state
        now = time.time()
        answer = {
            "user_info": {
                "username": st.username,
                "password": st.password,
                "message": "Welcome to the Zentrova test panel",
                "auth": 1,
                "status": "Active",
                "exp_date": EXP_DATE,
                "is_trial": "0",
                "active_cons": 0,
                "created_at": CREATED_AT,
                "max_connections": "2",
                "allowed_output_formats": ["m3u8", "ts", "rtmp"],
            },
            "server_info": {
                "url": "127.0.0.1",
                "port": str(st.reported_port),
                "https_port": str(st.tls_port) if st.tls_port else "",
                "server_protocol": "http",
                "rtmp_port": "25462",
                "timezone": st.args.timezone,
                "timestamp_now": int(now),
                "time_now": datetime.fromtimestamp(now, st.tz).strftime("%Y-%m-%d %H:%M:%S"),
                "process": True,
            },
        }
        user, server = answer["user_info"], answer["server_info"]
        if shape in ("expired", "banned", "disabled"):
            user["status"] = shape.capitalize()
        if shape == "expired":
            user["exp_date"] = str(int(now) - 86400 * 3)
        if shape == "lapsed":               # still "Active", but the date has passed
            user["exp_date"] = str(int(now) - 3600)
        if shape == "unlimited":
            user["exp_date"] = None
        if shape in ("https", "https-no-port"):
            server["server_protocol"] = "https"
            server["https_port"] = str(st.tls_port or HTTPS_PORT) if shape == "https" else ""
        return answer

    # ---------------- xmltv.php ----------------

    def _xmltv(self, params, bad):
        """The whole guide, generated as it is sent (no Content-Length, as panels do).
        Malformed: an unclosed element half-way through; the html shape: a web server's page."""
        if bad == "html":
            return Reply(200, HTML_TYPE, b"<!DOCTYPE html><html><body><h1>It works!</h1></body></html>")
        if not self._authorised(params.get("username"), params.get("password")):
            return page(401)
        args = self.state.args
        ctype = "application/xml" if args.guide_format == "plain" else "application/octet-stream"
        if bad is True:
            pieces = _break_guide(xmltv_pieces(self.state.catalogue, time.time(), args.guide_days,
                                               args.guide_per_day))
            return Reply(200, ctype, chunks=encoded(pieces, args.guide_format))
        return Reply(200, ctype, chunks=self.state.guide_body())

    # ---------------- streams ----------------

    def _media_or_error(self):
        if not self.state.media.wait():
            return Reply(503, HTML_TYPE, html_page(503))
        return None

    def _stream(self, kind, user, password, name, bad):
        if not self._authorised(unquote(user), unquote(password)):
            return page(401)
        c = self.state.catalogue
        if kind == "live":
            if name.endswith(".m3u8"):
                stem, fmt = name[:-5], "hls"
                for extra in (".ts", ".mpegts", ".hls", ".m3u8"):
                    if stem.endswith(extra):
                        stem = stem[:-len(extra)]
                        break
            elif name.endswith(".ts"):
                stem, fmt = name[:-3], "ts"
            else:
                return page(404)
            ident = _as_int(stem)
            if ident is None or c.live_index(ident) is None:
                return page(404)
            if bad:
                return Reply(200, HTML_TYPE, b"<html><body>This is not a stream.</body></html>")
            failed = self._media_or_error()
            if failed:
                return failed
            if fmt == "hls" and not self.state.live_as_ts:
                return self._playlist(user, password, ident)
            return Reply(200, TS_TYPE, chunks=self._endless_ts(ident))
        stem, _, ext = name.rpartition(".")
        ident = _as_int(stem)
        if ident is None or ext != "mkv":
            return page(404)
        known = c.movie_index(ident) is not None if kind == "movie" else c.episode_lookup(ident) is not None
        if not known:
            return page(404)
        if bad:
            return Reply(200, HTML_TYPE, b"<html><body>This is not a video.</body></html>")
        return self._movie_file()

    def _playlist(self, user, password, ident):
        m = self.state.media
        last = m.last_complete()
        first = last - HLS_WINDOW + 1
        lines = ["#EXTM3U", "#EXT-X-VERSION:3",
                 f"#EXT-X-TARGETDURATION:{media_mod.SEGMENT_SECONDS}",
                 f"#EXT-X-MEDIA-SEQUENCE:{first}"]
        for n in range(first, last + 1):
            lines.append(f"#EXTINF:{media_mod.SEGMENT_SECONDS}.000000,")
            lines.append(f"/hls/{user}/{password}/{ident}/{n}.ts")
        body = ("\n".join(lines) + "\n").encode()
        return Reply(200, M3U8_TYPE, body, headers=[("Cache-Control", "no-cache")])

    def _segment(self, user, password, stream, name, bad):
        if not self._authorised(unquote(user), unquote(password)):
            return page(401)
        ident = _as_int(stream)
        n = _as_int(name[:-3]) if name.endswith(".ts") else None
        if ident is None or n is None or self.state.catalogue.live_index(ident) is None:
            return page(404)
        if bad:
            return Reply(200, TS_TYPE, b"\x00" * 1880)
        failed = self._media_or_error()
        if failed:
            return failed
        m = self.state.media
        last = m.last_complete()
        if not (max(0, last - HLS_BACKLOG) <= n <= last + 1):
            return page(404)
        return Reply(200, TS_TYPE, m.loops[ident % media_mod.VARIANTS].segment(n))

    def _endless_ts(self, ident):
        m = self.state.media
        loop = m.loops[ident % media_mod.VARIANTS]
        n = max(0, m.last_complete() - 2)
        until = time.monotonic() + TS_STREAM_SECONDS
        while time.monotonic() < until:
            while n > m.last_complete() + 1:
                time.sleep(0.2)
            yield loop.segment(n)
            n += 1

    def _timeshift(self, params, bad):
        if not self._authorised(params.get("username"), params.get("password")):
            return page(401)
        c = self.state.catalogue
        ident = _as_int(params.get("stream"))
        item = c.live_info(ident) if ident is not None else None
        if item is None or str(item["tv_archive"]) != "1":
            return page(404)
        if not re.fullmatch(r"\d{4}-\d{2}-\d{2}:\d{2}-\d{2}", params.get("start", "")) \
                or (_as_int(params.get("duration")) or 0) < 1:
            return page(400)
        if bad:
            return Reply(200, HTML_TYPE, b"<html><body>This is not a video.</body></html>")
        return self._movie_file()

    def _movie_file(self):
        failed = self._media_or_error()
        if failed:
            return failed
        data = memoryview(self.state.media.movie)
        size = len(data)
        headers = [("Accept-Ranges", "bytes")]
        wanted = self.headers.get("Range")
        if wanted:
            span = _parse_range(wanted, size)
            if span == "unsatisfiable":
                return Reply(416, HTML_TYPE, html_page(416), headers + [("Content-Range", f"bytes */{size}")])
            if span is not None:
                start, end = span
                return Reply(206, MKV_TYPE, data[start:end + 1],
                             headers + [("Content-Range", f"bytes {start}-{end}/{size}")])
        return Reply(200, MKV_TYPE, data, headers)

    def _picture(self, kind, name, bad):
        if kind not in media_mod.PICTURE_SIZES or not re.fullmatch(r"[A-Za-z0-9-]+\.png", name):
            return page(404)
        if bad:
            return Reply(200, PNG_TYPE, b"not a picture")
        return Reply(200, PNG_TYPE, self.state.picture(kind, name[:-4]),
                     [("Cache-Control", "max-age=86400")])

    # ---------------- writing ----------------

    def _head(self, status, ctype, length, extra=()):
        self.send_response(status, REASONS.get(status))
        self.send_header("Content-Type", ctype)
        if length is None:
            self.send_header("Connection", "close")
            self.close_connection = True
        else:
            self.send_header("Content-Length", str(length))
        for k, v in extra:
            self.send_header(k, v)
        self.end_headers()

    def _send(self, reply: Reply, head: bool):
        try:
            if reply.chunks is not None:
                self._head(reply.status, reply.ctype, None, reply.headers)
                if not head:
                    for chunk in reply.chunks:
                        self.wfile.write(chunk)
                return
            self._head(reply.status, reply.ctype, len(reply.body), reply.headers)
            if not head and reply.body:
                self.wfile.write(reply.body)
        except (BrokenPipeError, ConnectionResetError, socket.timeout):
            self.close_connection = True

    def _misbehave(self, rule: Rule, target, produce, head):
        mode = rule.mode
        ctype = JSON_TYPE if target not in STREAM_TARGETS else HTML_TYPE
        if mode == "status":
            self._send(Reply(rule.status, HTML_TYPE, html_page(rule.status)), head)
        elif mode == "empty":
            self._send(Reply(200, ctype, b""), head)
        elif mode == "hang":
            self._hold(rule.seconds)
        elif mode == "malformed":
            self._send(produce(True), head)
        elif mode in SHAPES:
            self._send(produce(mode) if target not in STREAM_TARGETS else produce(False), head)
        elif mode in CAUSE_SHAPES:
            self._send(self._cause_shape(mode, target, produce), head)
        elif mode in ("cut", "slow"):
            reply = produce(False)
            try:
                if reply.chunks is not None:      # endless stream: a little, then stop
                    self._head(reply.status, reply.ctype, None, reply.headers)
                    if not head:
                        first = next(iter(reply.chunks), b"")
                        if mode == "cut":
                            self.wfile.write(first[:len(first) // 2])
                        else:
                            self._trickle(first, rule)
                    self.close_connection = True
                    return
                body = bytes(reply.body)
                self._head(reply.status, reply.ctype, len(body), reply.headers)
                if head:
                    return
                if mode == "cut":
                    self.wfile.write(body[:len(body) // 2])
                    self.close_connection = True
                    self.wfile.flush()
                    self.connection.shutdown(socket.SHUT_RDWR)
                else:
                    self._trickle(body, rule)
            except (BrokenPipeError, ConnectionResetError, socket.timeout, OSError):
                self.close_connection = True

    def _cause_shape(self, mode, target, produce):
        """The answer of a CAUSE_SHAPES mode; other targets answer as usual."""
        params = dict(parse_qsl(urlsplit(self.path).query, keep_blank_values=True))
        authorised = self._authorised(params.get("username"), params.get("password"))
        if mode == "refuse-404" and target == "login" and not authorised:
            return page(404)
        if mode == "lapsed-list" and target in LIST_ACTIONS and authorised:
            return Reply(body=self.state.catalogue.encode(self._login_answer("expired")))
        if mode == "misfiled-seasons" and target == "get_series_info" and authorised:
            info = self.state.catalogue.series_info(_as_int(params.get("series_id")))
            if info:
                return Reply(body=self.state.catalogue.encode(_misfiled_seasons(info)))
        if mode == "huge" and target == "login":
            return Reply(chunks=_huge_login_answer())
        return produce(False)

    def _trickle(self, body, rule):
        step = max(1, rule.rate // 10)
        deadline = time.monotonic() + rule.seconds
        for at in range(0, len(body), step):
            if time.monotonic() > deadline:
                self.close_connection = True
                return
            self.wfile.write(body[at:at + step])
            time.sleep(0.1)

    def _hold(self, seconds):
        """Answer nothing until the client gives up or the time bound passes."""
        self.close_connection = True
        deadline = time.monotonic() + seconds
        sock = self.connection
        while time.monotonic() < deadline:
            readable, _, _ = select.select([sock], [], [], 0.5)
            if readable:
                # A TLS socket cannot peek; what it reads is not answered anyway.
                peek = 0 if isinstance(sock, ssl.SSLSocket) else socket.MSG_PEEK
                try:
                    if not sock.recv(1, peek):
                        return
                except OSError:
                    return
                time.sleep(0.5)

    def _stream_fault(self, fault, produce, head):
        """A stream closed at once, refused, or served for a while and then cut or stalled."""
        if fault.mode == "close":
            self._drop_connection()
            return
        if fault.mode == "error":
            self._send(Reply(fault.status, HTML_TYPE, html_page(fault.status)), head)
            return
        reply = produce(False)
        if reply.status >= 300 or head:
            self._send(reply, head)
            return
        if reply.chunks is not None:
            pieces = reply.chunks
            self._head(reply.status, reply.ctype, None, reply.headers)
        else:
            body = memoryview(reply.body)
            pieces = (body[at:at + PIECE_BYTES] for at in range(0, len(body), PIECE_BYTES))
            self._head(reply.status, reply.ctype, len(body), reply.headers)
        started = time.monotonic()
        sent = 0
        try:
            for piece in pieces:
                self.wfile.write(piece)
                sent += len(piece)
                if (fault.seconds and time.monotonic() - started >= fault.seconds) \
                        or (fault.byte_limit and sent >= fault.byte_limit) \
                        or not (fault.seconds or fault.byte_limit):
                    break
            self.wfile.flush()
            if fault.mode == "stall":
                self._hold(HOLD_SECONDS)
        except OSError:
            pass
        self._drop_connection()

    def _drop_connection(self):
        self.close_connection = True
        try:
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass

    def _stream_control(self, name, params):
        """The /_control/ requests of the stream faults; None for any other name."""
        faults = self.state.stream_faults
        if name == "stream-fault":
            status, answer = faults.set(params)
            return Reply(status, JSON_TYPE, json.dumps(answer).encode())
        if name == "stream-connections":
            answer = faults.connections(reset_peak=params.get("reset") == "1")
            return Reply(body=json.dumps(answer).encode())
        if name == "live-as-ts":
            self.state.live_as_ts = params.get("on") == "1"
            return Reply(body=b'{"ok":true}')
        return None

    # ---------------- control ----------------

    def _control(self, path, query):
        st = self.state
        params = dict(parse_qsl(query, keep_blank_values=True))
        name = path[len("/_control/"):]
        streams = self._stream_control(name, params)
        if streams is not None:
            return streams
        if name == "misbehave":
            target = params.get("action") or params.get("target")
            mode = params.get("mode")
            if not target and not mode:
                with st.lock:
                    rules = [r.as_json(t) for t, r in st.rules.items()]
                return Reply(body=json.dumps({"rules": rules}).encode())
            if not target or mode not in MODES:
                return Reply(400, JSON_TYPE, json.dumps(
                    {"error": "need action=<action|login|live|segment|movie|series|timeshift|images|*>"
                              f" and mode=<{'|'.join(MODES)}>"}).encode())
            rule = Rule(mode, _as_int(params.get("status")) or 500, _as_int(params.get("count")),
                        _as_int(params.get("seconds")) or HOLD_SECONDS,
                        _as_int(params.get("rate")) or 4096)
            with st.lock:
                st.rules[target] = rule
                rules = [r.as_json(t) for t, r in st.rules.items()]
            return Reply(body=json.dumps({"ok": True, "rules": rules}).encode())
        if name == "reset":
            st.stream_faults.clear()
            st.live_as_ts = False
            with st.lock:
                st.rules.clear()
            return Reply(body=b'{"ok":true}')
        if name == "requests":
            with st.lock:
                entries = list(st.requests)
            return Reply(body=json.dumps(entries, ensure_ascii=False).encode())
        if name == "clear-requests":
            with st.lock:
                st.requests.clear()
            return Reply(body=b'{"ok":true}')
        if name == "wait-media":
            ok = st.media.wait(_as_int(params.get("timeout")) or 300)
            return Reply(200 if ok else 503, JSON_TYPE,
                         json.dumps({"ready": ok, "error": st.media.error}).encode())
        if name == "status":
            c = st.catalogue
            return Reply(body=json.dumps({
                "ports": st.ports, "reported_port": st.reported_port, "tls_port": st.tls_port,
                "username": st.username, "password": st.password,
                "counts": {"live": c.n_live, "movie": c.n_movie, "series": c.n_series},
                "lists_built": sorted(c.timings), "build_seconds": c.timings,
                "media_ready": st.media.ready.is_set() and st.media.error is None,
                "media_error": st.media.error,
                "examples": st.examples(),
            }).encode())
        return page(404)


def _odd_list(action, items):
    """A list as sloppy panels send it. Movies: `stream_type` missing, null, "" or unusual
    on the first items; a movie without `container_extension` and one without
    `stream_id`. Live channels: one without `stream_id`."""
    if action == "get_vod_streams":
        for i, value in enumerate(("missing", None, "", "vod", "Movies")):
            if i < len(items):
                if value == "missing":
                    del items[i]["stream_type"]
                else:
                    items[i]["stream_type"] = value
        if len(items) > 5:
            del items[5]["container_extension"]
        if len(items) > 6:
            items[6]["stream_id"] = None
    elif action == "get_live_streams" and items:
        items[0]["stream_id"] = None
    return items


def _odd_vod_info(info):
    """Movie details with fields of unexpected kinds: `backdrop_path` a single text, a
    number as trailer, an object as genre, a text as video, and no container extension."""
    info["info"]["backdrop_path"] = "https://image.example/backdrop.jpg"
    info["info"]["youtube_trailer"] = 12345
    info["info"]["genre"] = {"name": "Drama"}
    info["info"]["video"] = "none"
    info["info"]["tmdb_id"] = False
    info["movie_data"]["container_extension"] = "mkv"
    return info


def _odd_series_info(info):
    """Episodes as a list of lists, one per season, instead of an object keyed by season.
    Season 1 comes first and its episodes carry no `season`; the others follow from the
    last to the second. Readers must key by the episodes' own season numbers and fall back
    to the position."""
    seasons = [episodes for _, episodes in sorted(info["episodes"].items(), key=lambda kv: int(kv[0]))]
    seasons = seasons[:1] + seasons[:0:-1]
    if seasons:
        for episode in seasons[0]:
            episode.pop("season", None)
    info["episodes"] = seasons
    return info


def _misfiled_seasons(info):
    """Episodes keyed one season too high ("2" holds season 1): each episode still names its
    own `season`."""
    info["episodes"] = {str(int(key) + 1): episodes for key, episodes in info["episodes"].items()}
    return info


def _huge_login_answer():
    """A login answer that never ends before HUGE_BYTES: a panel's start, then padding."""
    yield b'{"user_info":{"auth":1,"status":"Active","message":"'
    block = b"x" * (1024 * 1024)
    for _ in range(HUGE_BYTES // len(block)):
        yield block
    yield b'"},"server_info":{}}'


def _break_list(body: bytes) -> bytes:
    """The same list with a bare number slipped in between two middle items."""
    at = body.find(b"},{", len(body) // 2)
    if at < 0:
        at = body.rfind(b"},{")
    if at >= 0:
        return body[:at + 1] + b",42" + body[at + 1:]
    return b"[42]" if body.strip() == b"[]" else body[:-1] + b",42]"


def _break_guide(pieces):
    for n, piece in enumerate(pieces):
        yield piece
        if n == 1:
            yield b"<programme><title>broken"


def _parse_range(value: str, size: int):
    """(start, end) of a single byte range, "unsatisfiable", or None to ignore."""
    m = re.fullmatch(r"\s*bytes\s*=\s*(\d*)\s*-\s*(\d*)\s*", value)
    if not m or (m.group(1) == "" and m.group(2) == ""):
        return None
    first, last = m.group(1), m.group(2)
    if first == "":
        length = int(last)
        if length == 0 or size == 0:
            return "unsatisfiable"
        return max(0, size - length), size - 1
    start = int(first)
    end = int(last) if last else size - 1
    if start >= size or end < start:
        return "unsatisfiable"
    return start, min(end, size - 1)


def _as_int(value):
    if value is None:
        return None
    value = value.strip()
    return int(value) if re.fullmatch(r"-?\d{1,20}", value) else None


# --------------------------------------------------------------------------
# Start-up
# --------------------------------------------------------------------------

class PanelHTTPServer(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True
    request_queue_size = 128

    def handle_error(self, request, client_address):
        kind = sys.exc_info()[0]
        if kind and issubclass(kind, (ConnectionError, socket.timeout, ssl.SSLError)):
            return
        super().handle_error(request, client_address)


class PanelTLSServer(PanelHTTPServer):
    """The same panel over TLS. Each connection's handshake runs on that connection's own
    thread (see Handler.setup), so a client that stalls in it or refuses the certificate
    holds up no other."""

    def __init__(self, address, handler, context):
        super().__init__(address, handler)
        self.context = context

    def get_request(self):
        sock, address = super().get_request()
        return self.context.wrap_socket(sock, server_side=True, do_handshake_on_connect=False), address


def parse_args(argv=None):
    p = argparse.ArgumentParser(description="Local Xtream-Codes-style panel for Zentrova tests and demos.")
    p.add_argument("--port", type=int, default=None, help="main port (0 picks a free one; default 0, 8080 with --demo)")
    p.add_argument("--extra-port", type=int, default=None,
                   help="second port; the login answer reports it as server_info.port (0 picks a free one)")
    p.add_argument("--tls-port", type=int, default=None,
                   help="a listener speaking TLS with --cert and --key; the login answer reports it as "
                        "server_info.https_port (0 picks a free one)")
    p.add_argument("--cert", help="PEM certificate of the TLS listener")
    p.add_argument("--key", help="PEM private key of the TLS listener")
    p.add_argument("--username", default="demo")
    p.add_argument("--password", default="demo")
    p.add_argument("--lives", type=int, default=None, help="live channels (default 120)")
    p.add_argument("--movies", type=int, default=None, help="movies (default 300)")
    p.add_argument("--series", type=int, default=None, help="series (default 60)")
    p.add_argument("--seed", type=int, default=1, help="catalogue seed")
    p.add_argument("--timezone", default="Europe/Paris", help="server_info.timezone and guide times")
    p.add_argument("--media-dir", default=media_mod.default_media_dir(),
                   help="where generated media and big list bodies are kept")
    p.add_argument("--lazy-media", action="store_true",
                   help="make the media on the first stream request instead of at start")
    p.add_argument("--demo", action="store_true",
                   help="a catalogue for trying the player by hand, on port 8080 unless --port is given")
    p.add_argument("--verbose", action="store_true", help="log every request to stderr")
    p.add_argument("--guide-days", type=int, default=2, help="days of programmes in xmltv.php")
    p.add_argument("--guide-per-day", type=int, default=24, help="programmes a day of each guide channel")
    p.add_argument("--guide-format", choices=GUIDE_FORMATS, default="plain",
                   help="xmltv.php's body: plain XML, or compressed (whatever the headers say)")
    args = p.parse_args(argv)
    if args.port is None:
        args.port = 8080 if args.demo else 0
    args.lives = 120 if args.lives is None else args.lives
    args.movies = 300 if args.movies is None else args.movies
    args.series = 60 if args.series is None else args.series
    if args.guide_days < 1 or args.guide_per_day < 1:
        p.error("--guide-days and --guide-per-day must be at least 1")
    if min(args.lives, args.movies, args.series) < 0:
        p.error("counts must not be negative")
    if args.tls_port is not None and not (args.cert and args.key):
        p.error("--tls-port needs --cert and --key")
    return args


def main(argv=None):
    args = parse_args(argv)
    servers = [PanelHTTPServer(("127.0.0.1", args.port), Handler)]
    if args.extra_port is not None:
        servers.append(PanelHTTPServer(("127.0.0.1", args.extra_port), Handler))
    ports = [s.server_address[1] for s in servers]
    reported = ports[-1]
    tls_port = None
    if args.tls_port is not None:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)
        servers.append(PanelTLSServer(("127.0.0.1", args.tls_port), Handler, context))
        tls_port = servers[-1].server_address[1]
    state = PanelState(args, ports, reported, tls_port)
    for s in servers:
        s.state = state
        threading.Thread(target=s.serve_forever, name=f"http-{s.server_address[1]}", daemon=True).start()

    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())

    tls = f" tls_port={tls_port}" if tls_port else ""
    print(f"listening http://127.0.0.1:{ports[0]} reported_port={reported}{tls}", flush=True)
    if args.demo:
        log(f"demo panel: server address http://127.0.0.1:{ports[0]}  user name {args.username}"
            f"  password {args.password}")
    if not args.lazy_media:
        state.media.start()

    def warm():
        for action in LIST_ACTIONS:
            if stop.is_set():
                return
            state.catalogue.list_body(action)
    threading.Thread(target=warm, name="warm", daemon=True).start()

    stop.wait()
    for s in servers:
        s.shutdown()
        s.server_close()
    return 0
