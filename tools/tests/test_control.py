"""The /_control/ interface: misbehaviour on request and the request log."""

import http.client
import json
import socket
import time
import unittest

from panel_harness import Panel

panel: Panel = None
movie_path = live_path = None


def setUpModule():
    global panel, movie_path, live_path
    panel = Panel("--extra-port", "0", "--lives=30", "--movies=30", "--series=10", lazy_media=False)
    panel.wait_media()
    movie_path = panel.stream_path("movie", f"{panel.api_json('get_vod_streams')[0]['stream_id']}.mkv")
    live_path = panel.stream_path("live", f"{panel.api_json('get_live_streams')[0]['stream_id']}.m3u8")


def tearDownModule():
    panel.stop()


def misbehave(**params):
    status, answer = panel.control("misbehave", **params)
    assert status == 200, answer
    return answer


class MisbehaviourTest(unittest.TestCase):
    def setUp(self):
        panel.control("reset")

    tearDown = setUp

    def path_for(self, target):
        return {"login": panel.api_path(), "movie": movie_path, "live": live_path}.get(
            target, panel.api_path(target, vod_id="1", series_id="1", stream_id="1"))

    def test_status_mode_lasts_until_reset(self):
        for target, status in (("get_live_streams", 500), ("login", 401), ("get_vod_info", 404),
                               ("movie", 500), ("live", 403)):
            with self.subTest(target=target, status=status):
                misbehave(action=target, mode="status", status=status)
                for _ in range(2):
                    got, headers, body = panel.request(self.path_for(target))
                    self.assertEqual(got, status)
                    self.assertTrue(headers["content-type"].startswith("text/html"))
                    self.assertIn(str(status).encode(), body)
                panel.control("reset")
                self.assertEqual(panel.request(self.path_for(target))[0], 200)

    def test_count_limits_how_many_requests_misbehave(self):
        answer = misbehave(action="get_vod_streams", mode="status", status="500", count="2")
        self.assertEqual(answer["rules"][0]["remaining"], 2)
        got = [panel.api("get_vod_streams")[0] for _ in range(4)]
        self.assertEqual(got, [500, 500, 200, 200])
        self.assertEqual(panel.control("misbehave")[1], {"rules": []})

    def test_rules_only_hit_their_target_and_star_hits_all(self):
        misbehave(action="get_series", mode="status", status="500")
        self.assertEqual(panel.api("get_series")[0], 500)
        self.assertEqual(panel.api("get_vod_streams")[0], 200)
        self.assertEqual(panel.api()[0], 200)
        misbehave(action="*", mode="status", status="502")
        for path in (panel.api_path(), panel.api_path("get_vod_categories"), movie_path, live_path):
            with self.subTest(path):
                self.assertEqual(panel.request(path)[0], 502)
        self.assertEqual(panel.control("requests")[0], 200)   # control paths keep working

    def test_empty_mode(self):
        for target in ("login", "get_vod_streams", "get_series_info", "live"):
            with self.subTest(target):
                misbehave(action=target, mode="empty", count="1")
                status, headers, body = panel.request(self.path_for(target))
                self.assertEqual((status, headers["content-length"], body), (200, "0", b""))

    def test_hang_mode_never_answers_and_is_bounded(self):
        misbehave(action="get_live_categories", mode="hang", count="1")
        started = time.monotonic()
        with self.assertRaises((socket.timeout, TimeoutError)):
            panel.request(panel.api_path("get_live_categories"), timeout=1.5)
        self.assertGreaterEqual(time.monotonic() - started, 1.4)
        # the hung request holds one connection only
        self.assertEqual(panel.api("get_live_categories")[0], 200)
        # with a bound, the connection is dropped without an answer
        misbehave(action="login", mode="hang", seconds="1", count="1")
        started = time.monotonic()
        with self.assertRaises(http.client.RemoteDisconnected):
            panel.request(panel.api_path(), timeout=10)
        self.assertLess(time.monotonic() - started, 5)

    def test_cut_mode_sends_part_of_the_announced_body(self):
        for target in ("get_vod_streams", "get_vod_info", "movie"):
            with self.subTest(target):
                full = panel.request(self.path_for(target))[2]
                misbehave(action=target, mode="cut", count="1")
                conn = http.client.HTTPConnection("127.0.0.1", panel.port, timeout=10)
                try:
                    conn.request("GET", self.path_for(target))
                    resp = conn.getresponse()
                    self.assertEqual(resp.status, 200)
                    self.assertEqual(int(resp.getheader("Content-Length")), len(full))
                    with self.assertRaises(http.client.IncompleteRead) as caught:
                        resp.read()
                    self.assertEqual(caught.exception.partial, full[:len(caught.exception.partial)])
                    self.assertLess(len(caught.exception.partial), len(full))
                finally:
                    conn.close()

    def test_malformed_lists_hold_one_item_that_is_not_an_object(self):
        for action in ("get_live_categories", "get_vod_categories", "get_series_categories",
                       "get_live_streams", "get_vod_streams", "get_series"):
            with self.subTest(action):
                normal = json.loads(panel.api(action)[1])
                misbehave(action=action, mode="malformed", count="1")
                status, body = panel.api(action)
                broken = json.loads(body)
                self.assertEqual(status, 200)
                odd = [i for i, item in enumerate(broken) if not isinstance(item, dict)]
                self.assertEqual(len(odd), 1)
                self.assertTrue(0 < odd[0] < len(broken) - 1 or len(normal) < 2)
                self.assertEqual([x for x in broken if isinstance(x, dict)], normal)

    def test_malformed_details_and_login_have_the_wrong_shape(self):
        checks = {
            "login": lambda a: not isinstance(a["user_info"], dict),
            "get_vod_info": lambda a: not isinstance(a["info"], dict),
            "get_series_info": lambda a: not isinstance(a["episodes"], (dict, list)),
            "get_short_epg": lambda a: any(not isinstance(e, dict) for e in a["epg_listings"]),
            "get_simple_data_table": lambda a: any(not isinstance(e, dict) for e in a["epg_listings"]),
        }
        for target, is_broken in checks.items():
            with self.subTest(target):
                misbehave(action=target, mode="malformed", count="1")
                status, _, body = panel.request(self.path_for(target))
                self.assertEqual(status, 200)
                self.assertTrue(is_broken(json.loads(body)), body[:300])

    def test_malformed_stream_is_not_media(self):
        misbehave(action="movie", mode="malformed", count="1")
        status, headers, body = panel.request(movie_path)
        self.assertEqual(status, 200)
        self.assertNotEqual(body[:4], b"\x1a\x45\xdf\xa3")

    def test_slow_mode_trickles_the_whole_body(self):
        full = panel.api("get_live_streams")[1]
        misbehave(action="get_live_streams", mode="slow", rate=str(len(full) * 2), count="1")
        started = time.monotonic()
        self.assertEqual(panel.api("get_live_streams"), (200, full))
        self.assertGreater(time.monotonic() - started, 0.4)

    def test_bad_control_requests_are_refused(self):
        for params in ({"action": "login"}, {"mode": "status"},
                       {"action": "login", "mode": "explode"}):
            with self.subTest(params):
                self.assertEqual(panel.control("misbehave", **params)[0], 400)
        self.assertEqual(panel.request("/_control/nothing")[0], 404)


class RequestLogTest(unittest.TestCase):
    def setUp(self):
        panel.control("clear-requests")

    def test_log_keeps_raw_query_order_encoding_method_and_port(self):
        query = f"password={panel.password}&username={panel.user}&action=get_vod_info&vod_id=12%2034"
        panel.request(f"/player_api.php?{query}")
        panel.request("/player_api.php?username=a%C3%A9&password=x+y", port=panel.reported_port)
        panel.request(movie_path, "HEAD", headers={"Range": "bytes=5-"})
        panel.control("status")                            # control calls are not logged
        status, entries = panel.control("requests")
        self.assertEqual(status, 200)
        self.assertEqual([(e["method"], e["path"], e["query"], e["port"]) for e in entries], [
            ("GET", "/player_api.php", query, panel.port),
            ("GET", "/player_api.php", "username=a%C3%A9&password=x+y", panel.reported_port),
            ("HEAD", movie_path, "", panel.port),
        ])
        self.assertEqual(entries[2]["range"], "bytes=5-")
        self.assertTrue(all(abs(e["time"] - time.time()) < 60 for e in entries))

    def test_clear_and_misbehaving_requests_are_logged_too(self):
        panel.api("get_series")
        misbehave(action="get_vod_streams", mode="status", status="500", count="1")
        panel.api("get_vod_streams")
        self.assertEqual(len(panel.control("requests")[1]), 2)
        panel.control("clear-requests")
        self.assertEqual(panel.control("requests")[1], [])


class StatusTest(unittest.TestCase):
    def test_status_names_ports_counts_and_example_ids(self):
        status, answer = panel.control("status")
        self.assertEqual(status, 200)
        self.assertEqual(answer["ports"], [panel.port, panel.reported_port])
        self.assertEqual(answer["reported_port"], panel.reported_port)
        self.assertEqual(answer["counts"], {"live": 30, "movie": 30, "series": 10})
        self.assertTrue(answer["media_ready"])
        examples = answer["examples"]
        movie = panel.api_json("get_vod_info", vod_id=str(examples["movie"]))
        self.assertEqual(int(movie["movie_data"]["stream_id"]), examples["movie"])
        episode = panel.stream_path("series", f"{examples['episode']}.mkv")
        self.assertEqual(panel.request(episode, "HEAD")[0], 200)
        live = panel.api_json("get_live_streams")
        archive = {int(c["stream_id"]) for c in live if str(c["tv_archive"]) == "1"}
        self.assertIn(examples["live_archive"], archive)


if __name__ == "__main__":
    unittest.main()

