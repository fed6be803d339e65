"""Answer shapes of real panels (and of servers that are not panels), one mode each."""

import time
import unittest

from panel_harness import Panel

panel: Panel = None


def setUpModule():
    global panel
    panel = Panel("--lives=20", "--movies=20", "--series=10")


def tearDownModule():
    panel.stop()


def misbehave(**params):
    status, answer = panel.control("misbehave", **params)
    assert status == 200, answer
    return answer


class AnswerShapesTest(unittest.TestCase):
    """Modes that answer the way some real panels (and servers that are not panels) do."""

    def setUp(self):
        panel.control("reset")

    tearDown = setUp

    def login(self, shape):
        misbehave(action="login", mode=shape, count="1")
        return panel.api_json()

    def test_accounts_that_cannot_be_used(self):
        now = time.time()
        for shape, status in (("expired", "Expired"), ("banned", "Banned"), ("disabled", "Disabled"),
                              ("lapsed", "Active")):
            with self.subTest(shape=shape):
                user = self.login(shape)["user_info"]
                self.assertEqual(user["auth"], 1)
                self.assertEqual(user["status"], status)
                if shape in ("expired", "lapsed"):
                    self.assertLess(int(user["exp_date"]), now)
        self.assertIsNone(self.login("unlimited")["user_info"]["exp_date"])

    def test_https_logins(self):
        server = self.login("https")["server_info"]
        self.assertEqual((server["server_protocol"], server["https_port"]), ("https", "25463"))
        server = self.login("https-no-port")["server_info"]
        self.assertEqual((server["server_protocol"], server["https_port"]), ("https", ""))

    def test_answers_that_are_not_a_panels(self):
        for shape, ctype, start in (("html", "text/html", b"<!DOCTYPE html>"),
                                    ("m3u", "audio/x-mpegurl", b"#EXTM3U")):
            with self.subTest(shape=shape):
                misbehave(action="login", mode=shape, count="1")
                status, headers, body = panel.request(panel.api_path())
                self.assertEqual(status, 200)
                self.assertTrue(headers["content-type"].startswith(ctype))
                self.assertTrue(body.startswith(start))

    def test_odd_lists_and_details(self):
        misbehave(action="get_vod_streams", mode="odd", count="1")
        movies = panel.api_json("get_vod_streams")
        self.assertNotIn("stream_type", movies[0])
        self.assertEqual([m["stream_type"] for m in movies[1:5]], [None, "", "vod", "Movies"])
        self.assertNotIn("container_extension", movies[5])
        self.assertIsNone(movies[6]["stream_id"])

        movie_id = movies[0]["stream_id"]
        misbehave(action="get_vod_info", mode="odd", count="1")
        info = panel.api_json("get_vod_info", vod_id=str(movie_id))["info"]
        self.assertIsInstance(info["backdrop_path"], str)

        series = panel.api_json("get_series")
        misbehave(action="get_series_info", mode="odd", count="1")
        answer = panel.api_json("get_series_info", series_id=str(series[0]["series_id"]))
        self.assertIsInstance(answer["episodes"], list)
        self.assertTrue(all(isinstance(season, list) for season in answer["episodes"]))
        self.assertTrue(all("season" not in episode for episode in answer["episodes"][0]))
