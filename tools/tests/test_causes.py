"""Answers that a client reads as the wrong cause unless it looks closely, one mode each."""

import json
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


class CauseShapesTest(unittest.TestCase):
    def setUp(self):
        panel.control("reset")

    tearDown = setUp

    def test_login_refused_with_not_found(self):
        misbehave(action="login", mode="refuse-404")
        self.assertEqual(panel.api(password="wrong")[0], 404)
        # The right password still logs in.
        self.assertEqual(panel.api_json()["user_info"]["auth"], 1)

    def test_lists_answered_with_a_lapsed_login(self):
        for action in ("get_live_streams", "get_vod_streams", "get_series"):
            with self.subTest(action=action):
                misbehave(action=action, mode="lapsed-list", count="1")
                user = panel.api_json(action)["user_info"]
                self.assertEqual(user["status"], "Expired")
                self.assertLess(int(user["exp_date"]), time.time())

    def test_misfiled_seasons(self):
        series = panel.api_json("get_series")[0]["series_id"]
        right = panel.api_json("get_series_info", series_id=str(series))["episodes"]
        misbehave(action="get_series_info", mode="misfiled-seasons", count="1")
        shifted = panel.api_json("get_series_info", series_id=str(series))["episodes"]
        self.assertEqual(sorted(shifted), sorted(str(int(key) + 1) for key in right))
        for key, episodes in shifted.items():
            self.assertTrue(all(str(episode["season"]) == str(int(key) - 1) for episode in episodes))

    def test_huge_login_answer(self):
        misbehave(action="login", mode="huge", count="1")
        status, headers, body = panel.request(panel.api_path())
        self.assertEqual(status, 200)
        self.assertGreater(len(body), 32 * 1024 * 1024)
        self.assertTrue(body.startswith(b'{"user_info":'))
        self.assertIsInstance(json.loads(body), dict)


if __name__ == "__main__":
    unittest.main()
