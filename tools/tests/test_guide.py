"""xmltv.php: the whole guide, generated to match the live catalogue, plain or compressed."""

import gzip
import lzma
import time
import unittest
import xml.etree.ElementTree as ET
from datetime import datetime

from panel_harness import Panel
from tools.panel.guide import guide_start

LIVES = 120


def guide_of(panel):
    status, headers, body = panel.request(panel.api_path().replace("player_api.php", "xmltv.php"))
    return status, headers, body


def parsed(body):
    if body[:2] == b"\x1f\x8b":
        body = gzip.decompress(body)
    elif body[:6] == b"\xfd7zXZ\x00":
        body = lzma.decompress(body)
    return ET.fromstring(body)


def epoch(text):
    return int(datetime.strptime(text, "%Y%m%d%H%M%S %z").timestamp())


class GuideTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.panel = Panel(f"--lives={LIVES}", "--guide-days", "3", "--guide-per-day", "8")
        cls.lives = cls.panel.api_json("get_live_streams")

    @classmethod
    def tearDownClass(cls):
        cls.panel.stop()

    def test_guide_matches_the_catalogue(self):
        status, headers, body = guide_of(self.panel)
        self.assertEqual(status, 200)
        self.assertNotIn("content-length", headers)
        tv = parsed(body)
        ids = [c.get("id") for c in tv.findall("channel")]
        self.assertEqual(len(ids), len(set(ids)))
        epg_ids = {item["epg_channel_id"] for item in self.lives} - {None}
        by_id = set(ids) & epg_ids
        by_name = [i for i in ids if i.startswith("name-")]
        # Some channels have a guide under their id, some only under their name, some none.
        self.assertTrue(by_id and by_name)
        self.assertLess(len(by_id), len(epg_ids))
        names = {c.get("id"): [d.text for d in c.findall("display-name")] for c in tv.findall("channel")}
        stream = str(by_name[0][len("name-"):])
        live = next(item for item in self.lives if str(item["stream_id"]) == stream)
        self.assertIsNone(live["epg_channel_id"])
        self.assertIn(names[by_name[0]][0].split(".")[0], live["name"])

        programmes = tv.findall("programme")
        self.assertEqual(len(programmes), len(ids) * 3 * 8)
        zones = {p.get("start")[-5:] for p in programmes}
        self.assertIn("-0500", zones)
        self.assertGreater(len(zones), 1)
        now = time.time()
        first = programmes[:24]
        self.assertTrue(all(p.get("channel") == ids[0] for p in first))
        starts = [epoch(p.get("start")) for p in first]
        self.assertEqual([epoch(p.get("stop")) for p in first[:-1]], starts[1:])
        self.assertEqual(starts[0] % 86400, 0)
        self.assertTrue(starts[0] < now < epoch(first[-1].get("stop")))
        self.assertTrue(all(p.find("title").text for p in programmes))

    def test_wrong_credentials_are_refused(self):
        status, _, _ = self.panel.request("/xmltv.php?username=x&password=y")
        self.assertEqual(status, 401)

    def test_html_shape_is_a_web_page(self):
        self.panel.control("misbehave", action="xmltv", mode="html", count=1)
        status, headers, body = guide_of(self.panel)
        self.assertEqual(status, 200)
        self.assertTrue(body.startswith(b"<!DOCTYPE html>"))

    def test_malformed_guide_is_not_xml(self):
        self.panel.control("misbehave", action="xmltv", mode="malformed", count=1)
        _, _, body = guide_of(self.panel)
        with self.assertRaises(ET.ParseError):
            ET.fromstring(body)


class GuideWindowTest(unittest.TestCase):
    def test_now_has_programmes_on_both_sides_at_any_hour(self):
        midnight = 1_797_292_800  # a UTC midnight
        for days in (2, 3, 14):
            for offset in (0, 1800, 43199, 43200, 84600, 86399):
                now = midnight + offset
                first = guide_start(now, days)
                self.assertEqual(first % 86400, 0)
                self.assertLessEqual(first, now - 43200, (days, offset))
                self.assertGreaterEqual(first + days * 86400, now + 43200, (days, offset))
        self.assertEqual(guide_start(midnight + 84600, 1), midnight)


class CompressedGuideTest(unittest.TestCase):
    def test_compressed_bodies_hold_the_same_guide(self):
        bodies = {}
        for fmt, magic in (("plain", b"<?xml"), ("gzip", b"\x1f\x8b"), ("xz", b"\xfd7zXZ\x00")):
            panel = Panel("--lives=40", "--guide-format", fmt)
            try:
                status, _, body = guide_of(panel)
                # The second answer (a kept body for the compressed ones) is the same.
                self.assertEqual(guide_of(panel)[2], body)
            finally:
                panel.stop()
            self.assertEqual(status, 200)
            self.assertTrue(body.startswith(magic), fmt)
            bodies[fmt] = ET.tostring(parsed(body))
        self.assertEqual(bodies["gzip"], bodies["plain"])
        self.assertEqual(bodies["xz"], bodies["plain"])


if __name__ == "__main__":
    unittest.main()
