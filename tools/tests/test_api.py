"""player_api.php: login, the nine actions, and the shape of their answers."""

import base64
import json
import os
import re
import shutil
import signal
import tempfile
import time
import unittest
import urllib.parse
from datetime import datetime
from zoneinfo import ZoneInfo

from panel_harness import Panel, without_port

COUNTS = {"lives": 150, "movies": 400, "series": 80}
TIMEZONE = "Asia/Tokyo"
panel: Panel = None

ACTIONS = ["get_live_categories", "get_vod_categories", "get_series_categories",
           "get_live_streams", "get_vod_streams", "get_series",
           "get_vod_info", "get_series_info", "get_short_epg", "get_simple_data_table"]
LISTS = ACTIONS[:6]


def setUpModule():
    global panel
    panel = Panel("--extra-port", "0", "--seed", "7", "--timezone", TIMEZONE,
                  *[f"--{k}={v}" for k, v in COUNTS.items()])


def tearDownModule():
    panel.stop()


def kinds(values):
    return {type(v).__name__ for v in values}


class LoginTest(unittest.TestCase):
    def test_login_answer_has_every_field_with_panel_types(self):
        answer = panel.api_json()
        user, server = answer["user_info"], answer["server_info"]
        self.assertEqual(user["username"], panel.user)
        self.assertEqual(user["password"], panel.password)
        self.assertIs(type(user["auth"]), int)
        self.assertEqual(user["auth"], 1)
        self.assertEqual(user["status"], "Active")
        self.assertRegex(user["exp_date"], r"^\d{10}$")
        self.assertEqual(user["is_trial"], "0")
        self.assertRegex(user["created_at"], r"^\d{10}$")
        self.assertRegex(user["max_connections"], r"^\d+$")
        self.assertIn("active_cons", user)
        self.assertIn("message", user)
        self.assertIsInstance(user["allowed_output_formats"], list)

        self.assertEqual(server["url"], "127.0.0.1")
        self.assertEqual(server["port"], str(panel.reported_port))
        self.assertEqual(server["https_port"], "")
        self.assertEqual(server["server_protocol"], "http")
        self.assertIsInstance(server["rtmp_port"], str)
        self.assertEqual(server["timezone"], TIMEZONE)
        self.assertIs(server["process"], True)
        self.assertIs(type(server["timestamp_now"]), int)
        self.assertLess(abs(server["timestamp_now"] - time.time()), 5)
        local = datetime.fromtimestamp(server["timestamp_now"], ZoneInfo(TIMEZONE))
        self.assertEqual(server["time_now"], local.strftime("%Y-%m-%d %H:%M:%S"))

    def test_reported_port_differs_and_both_ports_serve_everything(self):
        self.assertNotEqual(panel.port, panel.reported_port)
        for action in (None, "get_vod_categories", "get_live_streams"):
            path = panel.api_path(action)
            main = panel.request(path)
            extra = panel.request(path, port=panel.reported_port)
            self.assertEqual(main[0], 200)
            self.assertEqual(extra[0], 200)
            if action:
                self.assertEqual(main[2], extra[2])

    def test_wrong_credentials_at_login_answer_200_with_auth_0(self):
        cases = {
            "wrong password": dict(password="nope"),
            "wrong user": dict(user="someone"),
            "empty password": dict(password=""),
            "user in other case": dict(user=panel.user.upper()),
        }
        for name, creds in cases.items():
            with self.subTest(name):
                status, _, body = panel.request(panel.api_path(None, **creds))
                self.assertEqual(status, 200)
                self.assertEqual(json.loads(body), {"user_info": {"auth": 0}})
        status, _, body = panel.request("/player_api.php")
        self.assertEqual((status, json.loads(body)), (200, {"user_info": {"auth": 0}}))

    def test_actions_with_wrong_credentials_answer_401(self):
        for action in ACTIONS:
            with self.subTest(action):
                status, _, body = panel.request(panel.api_path(action, password="bad", vod_id="1"))
                self.assertEqual(status, 401)
                self.assertEqual(json.loads(body), {"user_info": {"auth": 0}})

    def test_unknown_action_answers_empty_list(self):
        self.assertEqual(panel.api("get_everything"), (200, b"[]"))


class OwnPortAndEncodedCredentialsTest(unittest.TestCase):
    def test_without_extra_port_the_main_port_is_reported(self):
        user, password = "Jürgen &co", "p@ss/w=rd+1%"
        other = Panel("--lives=3", "--movies=3", "--series=3", user=user, password=password)
        try:
            self.assertEqual(other.port, other.reported_port)
            self.assertEqual(other.first_line,
                             f"listening http://127.0.0.1:{other.port} reported_port={other.port}\n")
            answer = other.api_json()
            self.assertEqual(answer["user_info"]["auth"], 1)
            self.assertEqual(answer["user_info"]["username"], user)
            self.assertEqual(answer["server_info"]["port"], str(other.port))
            # the same credentials written in a path segment, percent-encoded
            name = f"/movie/{urllib.parse.quote(user)}/{urllib.parse.quote(password, safe='')}/x.mkv"
            self.assertEqual(other.request(name)[0], 404)   # authorised, but no such movie
            self.assertEqual(other.request("/movie/x/y/x.mkv")[0], 401)
        finally:
            other.stop()


class ListShapeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.raw = {a: panel.api(a)[1] for a in LISTS}
        cls.data = {a: json.loads(b) for a, b in cls.raw.items()}

    def test_categories(self):
        for action, (items_action, _) in {
                "get_live_categories": ("get_live_streams", None),
                "get_vod_categories": ("get_vod_streams", None),
                "get_series_categories": ("get_series", None)}.items():
            with self.subTest(action):
                cats = self.data[action]
                self.assertGreater(len(cats), 0)
                for cat in cats:
                    self.assertEqual(set(cat), {"category_id", "category_name", "parent_id"})
                    self.assertRegex(cat["category_id"], r"^\d+$")
                    self.assertTrue(cat["category_name"])
                    self.assertIs(type(cat["parent_id"]), int)
                    self.assertEqual(cat["parent_id"], 0)
                ids = [c["category_id"] for c in cats]
                self.assertEqual(len(ids), len(set(ids)))
                used = {item["category_id"] for item in self.data[items_action]}
                self.assertLessEqual(used, set(ids))

    def test_counts_and_unique_ids(self):
        self.assertEqual(len(self.data["get_live_streams"]), COUNTS["lives"])
        self.assertEqual(len(self.data["get_vod_streams"]), COUNTS["movies"])
        self.assertEqual(len(self.data["get_series"]), COUNTS["series"])
        stream_ids = [int(i["stream_id"]) for a in ("get_live_streams", "get_vod_streams")
                      for i in self.data[a]]
        self.assertEqual(len(stream_ids), len(set(stream_ids)), "live and movie ids share one space")
        series_ids = [int(i["series_id"]) for i in self.data["get_series"]]
        self.assertEqual(len(series_ids), len(set(series_ids)))

    # key -> set of JSON kinds the whole list must show for that key
    MIXES = {
        "get_live_streams": {
            "stream_id": {"int", "str"}, "tv_archive": {"int", "str"},
            "tv_archive_duration": {"int", "str"}, "epg_channel_id": {"NoneType", "str"},
            "custom_sid": {"NoneType", "str"}, "is_adult": {"int", "str"},
            "added": {"str"}, "category_id": {"str"}, "stream_icon": {"str"}, "name": {"str"},
            "direct_source": {"str"}, "num": {"int"}, "stream_type": {"str"},
        },
        "get_vod_streams": {
            "stream_id": {"int", "str"}, "rating": {"float", "str"}, "rating_5based": {"float"},
            "custom_sid": {"NoneType", "str"}, "added": {"str"}, "category_id": {"str"},
            "container_extension": {"str"}, "stream_icon": {"str"}, "name": {"str"},
            "direct_source": {"str"}, "stream_type": {"str"}, "title": {"str"}, "year": {"str"},
            "plot": {"str"}, "cast": {"str"}, "director": {"str"}, "genre": {"str"},
            "release_date": {"str"}, "youtube_trailer": {"str"}, "num": {"int"},
        },
        "get_series": {
            "series_id": {"int", "str"}, "rating": {"float", "str"}, "episode_run_time": {"int", "str"},
            "backdrop_path": {"list"}, "cover": {"str"}, "category_id": {"str"}, "name": {"str"},
            "last_modified": {"str"}, "releaseDate": {"str"}, "release_date": {"str"},
            "stream_type": {"str"}, "plot": {"str"}, "cast": {"str"}, "director": {"str"},
            "genre": {"str"}, "youtube_trailer": {"str"}, "rating_5based": {"float"},
            "title": {"str"}, "year": {"str"}, "num": {"int"},
        },
    }

    def test_items_carry_every_key_with_mixed_kinds(self):
        for action, expected in self.MIXES.items():
            items = self.data[action]
            for key, wanted in expected.items():
                with self.subTest(action=action, key=key):
                    self.assertTrue(all(key in item for item in items))
                    self.assertEqual(kinds(item[key] for item in items), wanted)

    def test_fixed_values(self):
        cases = [("get_live_streams", "stream_type", {"live"}),
                 ("get_vod_streams", "stream_type", {"movie"}),
                 ("get_vod_streams", "container_extension", {"mkv"}),
                 ("get_series", "stream_type", {"series"}),
                 ("get_live_streams", "direct_source", {""})]
        for action, key, values in cases:
            with self.subTest(action=action, key=key):
                self.assertEqual({item[key] for item in self.data[action]}, values)
        archive = {str(i["tv_archive"]) for i in self.data["get_live_streams"]}
        self.assertEqual(archive, {"0", "1"})
        self.assertIn("", {i["stream_icon"] for i in self.data["get_live_streams"]})
        for item in self.data["get_live_streams"] + self.data["get_vod_streams"]:
            self.assertRegex(item["added"], r"^\d{10}$")
            self.assertRegex(str(item["stream_id"]), r"^\d+$")

    def test_raw_text_is_written_like_a_php_panel(self):
        for action in ("get_live_streams", "get_vod_streams", "get_series"):
            raw = self.raw[action]
            with self.subTest(action):
                self.assertIn(b"http:\\/\\/127.0.0.1:", raw)
                self.assertNotIn(b"http://", raw)
                self.assertRegex(raw, rb"\\u00[0-9a-f]{2}")        # escaped accents
                self.assertTrue(any(b >= 0x80 for b in raw))      # raw UTF-8 accents
                self.assertNotIn(b"PANELPORT", raw)
                self.assertIn(b"127.0.0.1:%d\\/images" % panel.reported_port, raw)
        names = [i["name"] for i in self.data["get_live_streams"]]
        self.assertTrue(any(re.search(r"[éèçöüşığÉÇ]", n) for n in names))

    def test_small_catalogue_has_ids_above_32_bits_that_work(self):
        live = [int(i["stream_id"]) for i in self.data["get_live_streams"]]
        movies = [int(i["stream_id"]) for i in self.data["get_vod_streams"]]
        series = [int(i["series_id"]) for i in self.data["get_series"]]
        for ids in (live, movies, series):
            self.assertTrue(any(x > 2 ** 32 for x in ids))
        big_movie = max(movies)
        info = panel.api_json("get_vod_info", vod_id=str(big_movie))
        self.assertEqual(int(info["movie_data"]["stream_id"]), big_movie)
        self.assertIsInstance(panel.api_json("get_series_info", series_id=str(max(series))), dict)


class DetailsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.movies = panel.api_json("get_vod_streams")
        cls.series = panel.api_json("get_series")
        cls.lives = panel.api_json("get_live_streams")

    def test_every_movie_has_details_matching_its_list_item(self):
        videos = set()
        for item in self.movies:
            answer = panel.api_json("get_vod_info", vod_id=str(item["stream_id"]))
            info, data = answer["info"], answer["movie_data"]
            self.assertEqual(data["stream_id"], item["stream_id"])
            for key in ("name", "added", "category_id", "custom_sid", "direct_source"):
                self.assertEqual(data[key], item[key], key)
            self.assertEqual(data["container_extension"], "mkv")
            for key in ("movie_image", "cover_big", "tmdb_id", "youtube_trailer", "genre", "plot",
                        "cast", "rating", "director", "releasedate", "duration_secs", "duration",
                        "bitrate"):
                self.assertIn(key, info)
            self.assertIsInstance(info["backdrop_path"], list)
            self.assertIsInstance(info["youtube_trailer"], str)
            self.assertEqual(info["duration"], "00:01:00")
            if isinstance(info["video"], dict):
                self.assertEqual(set(info["video"]["tags"]), {"language", "handler_name"})
                self.assertEqual((info["video"]["width"], info["video"]["height"]), (1280, 720))
            else:
                self.assertEqual(info["video"], [])
            videos.add(type(info["video"]).__name__)
        self.assertEqual(videos, {"dict", "list"})

    def test_unknown_movie_answers_info_empty_list(self):
        last = max(int(i["stream_id"]) for i in self.movies if int(i["stream_id"]) < 2 ** 32)
        live_id = str(self.lives[0]["stream_id"])
        for vod_id in [str(last + 1), "0", live_id, "abc", "", "99999999999999"]:
            with self.subTest(vod_id=vod_id):
                self.assertEqual(panel.api("get_vod_info", vod_id=vod_id), (200, b'{"info":[]}'))
        self.assertEqual(panel.api("get_vod_info"), (200, b'{"info":[]}'))

    def test_every_series_has_seasons_and_episodes(self):
        seen_ids, empty_seasons, bare_episodes = set(), 0, 0
        for item in self.series:
            answer = panel.api_json("get_series_info", series_id=str(item["series_id"]))
            self.assertEqual(set(answer), {"seasons", "info", "episodes"})
            info = answer["info"]
            self.assertEqual(info["category_id"], item["category_id"])
            self.assertIsInstance(info["backdrop_path"], list)
            for key in ("name", "cover", "plot", "cast", "director", "genre", "releaseDate",
                        "last_modified", "rating", "rating_5based", "youtube_trailer",
                        "episode_run_time"):
                self.assertIn(key, info)
            keys = list(answer["episodes"])
            self.assertEqual(keys, [str(n) for n in range(1, len(keys) + 1)])
            if not answer["seasons"]:
                empty_seasons += 1
            else:
                self.assertEqual([s["season_number"] for s in answer["seasons"]],
                                 [int(k) for k in keys])
                for season in answer["seasons"]:
                    for key in ("air_date", "episode_count", "id", "name", "overview",
                                "cover", "cover_big"):
                        self.assertIn(key, season)
            for key, episodes in answer["episodes"].items():
                self.assertEqual([e["episode_num"] for e in episodes],
                                 list(range(1, len(episodes) + 1)))
                for ep in episodes:
                    self.assertRegex(ep["id"], r"^\d+$")
                    self.assertNotIn(ep["id"], seen_ids)
                    seen_ids.add(ep["id"])
                    self.assertEqual(ep["season"], int(key))
                    self.assertEqual(ep["container_extension"], "mkv")
                    self.assertIsInstance(ep["title"], str)
                    for k in ("custom_sid", "added", "direct_source"):
                        self.assertIn(k, ep)
                    if ep["info"] == []:
                        bare_episodes += 1
                    else:
                        self.assertIsInstance(ep["info"]["name"], str)
                        self.assertEqual(ep["info"]["duration_secs"], 60)
        self.assertGreater(empty_seasons, 0, "some series answer an empty seasons list")
        self.assertGreater(bare_episodes, 0, 'some episodes carry "info": []')
        stream_ids = {str(int(i["stream_id"])) for i in self.movies + self.lives}
        self.assertFalse(seen_ids & stream_ids, "episode ids collide with movie or live ids")

    def test_unknown_series_answers_empty_list(self):
        for series_id in ["0", str(len(self.series) + 5), "abc", ""]:
            with self.subTest(series_id=series_id):
                self.assertEqual(panel.api("get_series_info", series_id=series_id), (200, b"[]"))


class ShortEpgTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.lives = panel.api_json("get_live_streams")

    def test_listings_are_consecutive_around_now_with_base64_texts(self):
        titles = set()
        tz = ZoneInfo(TIMEZONE)
        with_guide = [c for c in self.lives if c["epg_channel_id"]][:10]
        for channel in with_guide:
            now = time.time()
            listings = panel.api_json("get_short_epg", stream_id=str(channel["stream_id"]))["epg_listings"]
            self.assertEqual(len(listings), 4)
            self.assertLessEqual(int(listings[0]["start_timestamp"]), now)
            self.assertGreater(int(listings[0]["stop_timestamp"]), now - 2)
            for a, b in zip(listings, listings[1:]):
                self.assertEqual(a["stop_timestamp"], b["start_timestamp"])
                self.assertEqual(a["end"], b["start"])
            for entry in listings:
                self.assertEqual(list(entry), ["id", "epg_id", "title", "lang", "start", "end",
                                               "description", "channel_id", "start_timestamp",
                                               "stop_timestamp"])
                self.assertEqual(entry["channel_id"], channel["epg_channel_id"])
                start = datetime.fromtimestamp(int(entry["start_timestamp"]), tz)
                self.assertEqual(entry["start"], start.strftime("%Y-%m-%d %H:%M:%S"))
                titles.add(base64.b64decode(entry["title"], validate=True).decode("utf-8"))
                base64.b64decode(entry["description"], validate=True).decode("utf-8")
        self.assertTrue(any(re.search(r"[^\x00-\x7f]", t) for t in titles), titles)

    def test_limit_and_channels_without_guide(self):
        channel = next(c for c in self.lives if c["epg_channel_id"])
        for limit, expected in (("2", 2), ("0", 0), ("10", 10)):
            with self.subTest(limit=limit):
                answer = panel.api_json("get_short_epg", stream_id=str(channel["stream_id"]), limit=limit)
                self.assertEqual(len(answer["epg_listings"]), expected)
        silent = next(c for c in self.lives if c["epg_channel_id"] is None)
        for stream_id in (str(silent["stream_id"]), "987654321", "x"):
            with self.subTest(stream_id=stream_id):
                self.assertEqual(panel.api("get_short_epg", stream_id=stream_id),
                                 (200, b'{"epg_listings":[]}'))


    def test_whole_guide_marks_recorded_programmes_within_the_archive_depth(self):
        archived = [c for c in self.lives if str(c["tv_archive"]) == "1" and c["epg_channel_id"]][:3]
        plain = next(c for c in self.lives if str(c["tv_archive"]) != "1" and c["epg_channel_id"])
        for channel in archived + [plain]:
            with self.subTest(stream_id=channel["stream_id"]):
                now = time.time()
                listings = panel.api_json("get_simple_data_table",
                                          stream_id=str(channel["stream_id"]))["epg_listings"]
                days = int(channel["tv_archive_duration"]) if channel in archived else 1
                self.assertLessEqual(int(listings[0]["start_timestamp"]), now - days * 86400 + 1800)
                self.assertGreater(int(listings[-1]["stop_timestamp"]), now + 3600)
                for a, b in zip(listings, listings[1:]):
                    self.assertEqual(a["stop_timestamp"], b["start_timestamp"])
                playing = [e for e in listings if e["now_playing"] == 1]
                self.assertEqual(len(playing), 1)
                recorded = [e for e in listings if e["has_archive"] == 1]
                if channel in archived:
                    self.assertTrue(recorded)
                    self.assertTrue(all(int(e["stop_timestamp"]) <= now for e in recorded))
                else:
                    self.assertEqual(recorded, [])
        silent = next(c for c in self.lives if c["epg_channel_id"] is None)
        self.assertEqual(panel.api("get_simple_data_table", stream_id=str(silent["stream_id"])),
                         (200, b'{"epg_listings":[]}'))


class DeterminismTest(unittest.TestCase):
    def test_same_arguments_give_same_bytes_and_other_seed_differs(self):
        args = ["--lives=300", "--movies=700", "--series=120"]
        a, b, c = Panel(*args, "--seed=3"), Panel(*args, "--seed=3"), Panel(*args, "--seed=4")
        try:
            for action in LISTS:
                with self.subTest(action):
                    self.assertEqual(without_port(a.api(action)[1], a), without_port(b.api(action)[1], b))
            movie = str(a.api_json("get_vod_streams")[10]["stream_id"])
            for action, params in (("get_vod_info", {"vod_id": movie}),
                                   ("get_series_info", {"series_id": "5"})):
                self.assertEqual(without_port(a.api(action, **params)[1], a),
                                 without_port(b.api(action, **params)[1], b))
            self.assertNotEqual(without_port(a.api("get_vod_streams")[1], a),
                                without_port(c.api("get_vod_streams")[1], c))
        finally:
            for p in (a, b, c):
                p.stop()

    def test_big_list_kept_on_disk_is_served_identically(self):
        folder = tempfile.mkdtemp(prefix="zentrova-panel-cache-")
        args = ["--lives=5", "--movies=20000", "--series=5", "--seed=11"]
        try:
            first = Panel(*args, media_dir=folder)
            built = first.api("get_vod_streams")[1]
            first.stop()
            second = Panel(*args, media_dir=folder, password="other")
            loaded = second.request(second.api_path("get_vod_streams"), port=second.port)[2]
            second.stop()
            self.assertTrue(os.listdir(os.path.join(folder, "catalogue")))
            self.assertEqual(len(json.loads(loaded)), 20000)
            self.assertEqual(without_port(built, first), without_port(loaded, second))
            self.assertTrue(any("built get_vod_streams" in l for l in first.stderr_lines))
            self.assertTrue(any("loaded get_vod_streams" in l for l in second.stderr_lines))
        finally:
            shutil.rmtree(folder, ignore_errors=True)


class ProcessTest(unittest.TestCase):
    def test_terminate_and_interrupt_exit_cleanly(self):
        for sig in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=sig.name):
                p = Panel("--lives=2", "--movies=2", "--series=2")
                self.assertEqual(p.api_json()["user_info"]["auth"], 1)
                started = time.monotonic()
                p.proc.send_signal(sig)
                self.assertEqual(p.proc.wait(10), 0)
                self.assertLess(time.monotonic() - started, 5)
                p.stop()


if __name__ == "__main__":
    unittest.main()
