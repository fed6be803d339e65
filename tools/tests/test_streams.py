"""Stream paths: live HLS and MPEG-TS, movie / episode / catch-up files with
byte ranges, pictures, and the answers to bad stream addresses."""

import http.client
import json
import re
import shutil
import struct
import subprocess
import time
import unittest
import urllib.parse

from panel_harness import Panel

panel: Panel = None
lives = movies = series = None


def setUpModule():
    global panel, lives, movies, series
    panel = Panel("--lives=40", "--movies=20", "--series=10", "--seed=5", lazy_media=False)
    panel.wait_media()
    lives = panel.api_json("get_live_streams")
    movies = panel.api_json("get_vod_streams")
    series = panel.api_json("get_series")


def tearDownModule():
    panel.stop()


def ts_packets(data: bytes):
    assert len(data) % 188 == 0, len(data)
    for at in range(0, len(data), 188):
        assert data[at] == 0x47, f"lost sync at {at}"
        yield data[at:at + 188]


def first_video_pts(data: bytes) -> int:
    for pkt in ts_packets(data):
        if not pkt[1] & 0x40:
            continue
        start = 4 + (pkt[4] + 1 if pkt[3] & 0x20 else 0)
        pes = pkt[start:]
        if pes[:3] == b"\x00\x00\x01" and 0xE0 <= pes[3] <= 0xEF and pes[7] & 0x80:
            p = pes[9:14]
            return (((p[0] >> 1) & 7) << 30) | (p[1] << 22) | ((p[2] >> 1) << 15) | (p[3] << 7) | (p[4] >> 1)
    raise AssertionError("no video PES in segment")


def live_path(ident, name_suffix=".m3u8", query="?t=2025-02-03T09:05:00.123"):
    return panel.stream_path("live", f"{ident}{name_suffix}") + query


def playlist(ident, suffix=".m3u8"):
    status, headers, body = panel.request(live_path(ident, suffix))
    assert status == 200, (status, body[:200])
    text = body.decode()
    seq = int(re.search(r"#EXT-X-MEDIA-SEQUENCE:(\d+)", text).group(1))
    uris = [line for line in text.splitlines() if line and not line.startswith("#")]
    return headers, text, seq, uris


class LiveTest(unittest.TestCase):
    def test_playlist_for_every_address_form(self):
        ident = lives[0]["stream_id"]
        big = max(int(c["stream_id"]) for c in lives)
        for suffix in (".m3u8", ".ts.m3u8", ".m3u8.m3u8", ".mpegts.m3u8", ".hls.m3u8"):
            for channel in (ident, big):
                with self.subTest(suffix=suffix, channel=channel):
                    headers, text, seq, uris = playlist(channel, suffix)
                    self.assertEqual(headers["content-type"], "application/vnd.apple.mpegurl")
                    self.assertTrue(text.startswith("#EXTM3U\n"))
                    self.assertIn("#EXT-X-TARGETDURATION:2\n", text)
                    self.assertNotIn("#EXT-X-ENDLIST", text)
                    self.assertNotIn("#EXT-X-PLAYLIST-TYPE", text)
                    self.assertEqual(text.count("#EXTINF:2.000000,"), 6)
                    self.assertEqual(len(uris), 6)
                    self.assertTrue(all(u.endswith(".ts") for u in uris))

    def test_window_slides_with_wall_clock(self):
        _, _, seq, uris = playlist(lives[1]["stream_id"])
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            time.sleep(0.3)
            _, _, later, later_uris = playlist(lives[1]["stream_id"])
            if later != seq:
                break
        self.assertGreater(later, seq)
        self.assertIn(uris[-1], later_uris)
        self.assertEqual(later_uris.index(uris[-1]), len(uris) - 1 - (later - seq))

    def test_segments_form_one_unbroken_timeline(self):
        """Ten segments in a row cross the point where the stored loop starts
        over; timestamps must keep rising by exactly 2 s and continuity counters
        must run on, or players stall or see a jump back in time."""
        channel = lives[2]["stream_id"]
        _, _, seq, uris = playlist(channel)
        base = uris[-1].rsplit("/", 1)[0]
        last = int(uris[-1].rsplit("/", 1)[1][:-3])
        counters, previous_pts = {}, None
        for n in range(last - 9, last + 1):
            status, headers, data = panel.request(f"{base}/{n}.ts")
            self.assertEqual((status, headers["content-type"]), (200, "video/mp2t"))
            pts = first_video_pts(data)
            if previous_pts is not None:
                self.assertEqual(pts - previous_pts, 2 * 90000, f"segment {n}")
            previous_pts = pts
            for pkt in ts_packets(data):
                pid = ((pkt[1] & 0x1F) << 8) | pkt[2]
                if pkt[3] & 0x10:                        # carries payload
                    cc = pkt[3] & 0x0F
                    if pid in counters:
                        self.assertEqual(cc, (counters[pid] + 1) & 0x0F, f"pid {pid} in segment {n}")
                    counters[pid] = cc

    def test_channels_show_three_different_pictures(self):
        bodies = set()
        for channel in lives[:3]:
            _, _, _, uris = playlist(channel["stream_id"])
            bodies.add(panel.request(uris[0])[2])
        self.assertEqual(len(bodies), 3)

    def test_plain_ts_address_is_an_endless_stream(self):
        conn = http.client.HTTPConnection("127.0.0.1", panel.port, timeout=20)
        try:
            conn.request("GET", panel.stream_path("live", f"{lives[3]['stream_id']}.ts"))
            resp = conn.getresponse()
            self.assertEqual(resp.status, 200)
            self.assertEqual(resp.getheader("Content-Type"), "video/mp2t")
            self.assertIsNone(resp.getheader("Content-Length"))
            data = resp.read(188 * 4000)            # the opening burst arrives at once
            self.assertEqual(len(data), 188 * 4000)
            list(ts_packets(data))
        finally:
            conn.close()

    def test_segment_outside_the_window_is_gone(self):
        _, _, _, uris = playlist(lives[0]["stream_id"])
        base, name = uris[-1].rsplit("/", 1)
        last = int(name[:-3])
        self.assertEqual(panel.request(f"{base}/{last + 10}.ts")[0], 404)
        self.assertEqual(panel.request(f"{base}/{last}.ts")[0], 200)


class FileTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.movie = panel.stream_path("movie", f"{movies[0]['stream_id']}.mkv")
        info = panel.api_json("get_series_info", series_id=str(series[0]["series_id"]))
        cls.episode = panel.stream_path("series", f"{info['episodes']['1'][0]['id']}.mkv")
        archive = next(c for c in lives if str(c["tv_archive"]) == "1")
        cls.archive = archive
        cls.timeshift = "/streaming/timeshift.php?" + urllib.parse.urlencode(
            {"username": panel.user, "password": panel.password, "stream": archive["stream_id"],
             "start": "2025-02-03:09-05", "duration": archive["tv_archive_duration"]})
        status, headers, cls.body = panel.request(cls.movie)
        assert status == 200
        cls.size = len(cls.body)

    def test_movie_episode_and_catch_up_serve_the_matroska_file(self):
        for name, path in (("movie", self.movie), ("episode", self.episode),
                           ("catch-up", self.timeshift)):
            with self.subTest(name):
                status, headers, body = panel.request(path)
                self.assertEqual(status, 200)
                self.assertEqual(headers["content-type"], "video/x-matroska")
                self.assertEqual(headers["accept-ranges"], "bytes")
                self.assertEqual(int(headers["content-length"]), len(body))
                self.assertEqual(body[:4], b"\x1a\x45\xdf\xa3")
                self.assertEqual(body, self.body)

    def test_byte_ranges(self):
        size = self.size
        cases = [
            ("bytes=0-99", 206, 0, 99),
            ("bytes=100-", 206, 100, size - 1),
            ("bytes=-100", 206, size - 100, size - 1),
            (f"bytes={size - 1}-", 206, size - 1, size - 1),
            (f"bytes=1000-{size + 5000}", 206, 1000, size - 1),
            (f"bytes={size}-", 416, None, None),
            ("bytes=500-100", 416, None, None),
            ("bytes=-0", 416, None, None),
            ("bytes=0-1,5-9", 200, 0, size - 1),          # several ranges: whole file
            ("items=0-5", 200, 0, size - 1),              # unknown unit: ignored
        ]
        for header, status, first, last in cases:
            with self.subTest(header):
                got_status, headers, body = panel.request(self.movie, headers={"Range": header})
                self.assertEqual(got_status, status)
                if status == 416:
                    self.assertEqual(headers["content-range"], f"bytes */{size}")
                    continue
                self.assertEqual(body, self.body[first:last + 1])
                self.assertEqual(int(headers["content-length"]), last - first + 1)
                if status == 206:
                    self.assertEqual(headers["content-range"], f"bytes {first}-{last}/{size}")

    def test_head_gives_headers_without_body(self):
        for path in (self.movie, self.timeshift):
            for rng in (None, "bytes=10-19"):
                with self.subTest(path=path[:20], range=rng):
                    status, headers, body = panel.request(path, "HEAD",
                                                          headers={"Range": rng} if rng else {})
                    self.assertEqual(status, 206 if rng else 200)
                    self.assertEqual(body, b"")
                    self.assertEqual(int(headers["content-length"]), 10 if rng else self.size)

    def test_connection_is_kept_alive(self):
        conn = http.client.HTTPConnection("127.0.0.1", panel.port, timeout=10)
        try:
            for rng in ("bytes=0-9", "bytes=10-19", "bytes=20-29"):
                conn.request("GET", self.movie, headers={"Range": rng})
                resp = conn.getresponse()
                self.assertEqual(resp.status, 206)
                self.assertEqual(len(resp.read()), 10)
        finally:
            conn.close()

    @unittest.skipUnless(shutil.which("ffprobe"), "ffprobe not installed")
    def test_file_has_video_two_audio_languages_and_subtitles(self):
        out = subprocess.run(
            ["ffprobe", "-v", "error", "-print_format", "json", "-show_format", "-show_streams",
             f"http://127.0.0.1:{panel.port}{self.movie}"],
            capture_output=True, text=True, timeout=60, check=True)
        probe = json.loads(out.stdout)
        streams = probe["streams"]
        video = [s for s in streams if s["codec_type"] == "video"]
        audio = [s for s in streams if s["codec_type"] == "audio"]
        subs = [s for s in streams if s["codec_type"] == "subtitle"]
        self.assertEqual([(s["width"], s["height"]) for s in video], [(1280, 720)])
        self.assertEqual([s["tags"]["language"] for s in audio], ["eng", "fra"])
        self.assertEqual([(s["codec_name"], s["tags"]["language"]) for s in subs], [("subrip", "eng")])
        self.assertAlmostEqual(float(probe["format"]["duration"]), 60, delta=0.5)

    def test_bad_catch_up_requests(self):
        plain = next(c for c in lives if str(c["tv_archive"]) == "0")
        good = {"username": panel.user, "password": panel.password,
                "stream": self.archive["stream_id"], "start": "2025-02-03:09-05", "duration": "7"}
        cases = [
            ("wrong password", {"password": "x"}, 401),
            ("no archive", {"stream": plain["stream_id"]}, 404),
            ("unknown stream", {"stream": "77777777"}, 404),
            ("start with a space", {"start": "2025-02-03 09:05"}, 400),
            ("start missing", {"start": None}, 400),
            ("duration null", {"duration": "null"}, 400),
            ("duration zero", {"duration": "0"}, 400),
        ]
        for name, change, status in cases:
            with self.subTest(name):
                params = {**good, **change}
                query = urllib.parse.urlencode({k: v for k, v in params.items() if v is not None})
                self.assertEqual(panel.request("/streaming/timeshift.php?" + query)[0], status)


class BadAddressTest(unittest.TestCase):
    def test_wrong_credentials_on_every_stream_path(self):
        live_id, movie_id = lives[0]["stream_id"], movies[0]["stream_id"]
        _, _, _, uris = playlist(live_id)
        segment = uris[0].split("/")
        paths = {
            "live hls": panel.stream_path("live", f"{live_id}.m3u8", password="bad"),
            "live ts": panel.stream_path("live", f"{live_id}.ts", user="bad"),
            "segment": "/".join(segment[:3] + ["bad"] + segment[4:]),
            "movie": panel.stream_path("movie", f"{movie_id}.mkv", password="bad"),
            "series": panel.stream_path("series", "1.mkv", password="bad"),
        }
        for name, path in paths.items():
            with self.subTest(name):
                self.assertEqual(panel.request(path)[0], 401)

    def test_unknown_items_and_names(self):
        movie_id = movies[0]["stream_id"]
        live_id = lives[0]["stream_id"]
        paths = [
            panel.stream_path("movie", f"{movie_id}.mp4"),         # not its container
            panel.stream_path("movie", f"{movie_id}.null"),
            panel.stream_path("movie", "123.mkv"),
            panel.stream_path("movie", f"{live_id}.mkv"),          # a live id is no movie
            panel.stream_path("series", f"{movie_id}.mkv"),        # nor an episode
            panel.stream_path("live", "999999.m3u8"),
            panel.stream_path("live", "abc.m3u8"),
            panel.stream_path("live", f"{live_id}.mp4"),
            panel.stream_path("live", f"{live_id}"),
            "/", "/nothing.php", "/live/a/b", "/player_api.php/extra", "/images/x.png",
            "/images/poster/1.png", "/images/live/../1.png",
        ]
        for path in paths:
            with self.subTest(path):
                status, headers, body = panel.request(path)
                self.assertEqual(status, 404)
                self.assertTrue(headers["content-type"].startswith("text/html"))
                self.assertIn(b"404 Not Found", body)

    def test_picture_addresses_in_lists_answer_png(self):
        for item, key in ((lives[0], "stream_icon"), (movies[0], "stream_icon"), (series[0], "cover")):
            with self.subTest(key=key):
                url = urllib.parse.urlsplit(item[key])
                self.assertEqual((url.hostname, url.port), ("127.0.0.1", panel.reported_port))
                status, headers, body = panel.request(url.path)
                self.assertEqual((status, headers["content-type"]), (200, "image/png"))
                self.assertEqual(body[:8], b"\x89PNG\r\n\x1a\n")
                width, height = struct.unpack(">II", body[16:24])
                self.assertGreater(width, 0)
                self.assertGreater(height, 0)


if __name__ == "__main__":
    unittest.main()
