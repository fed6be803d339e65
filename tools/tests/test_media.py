"""The live patterns the panel makes: each one moves, so that a channel never looks frozen."""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", ".."))
from tools.panel import media  # noqa: E402


def strip_at(source: str, seconds: float) -> bytes:
    """The grey pixels of the band where pattern B's square runs, at that time."""
    proc = subprocess.run(
        ["ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-f", "lavfi", "-i", source,
         "-ss", str(seconds), "-frames:v", "1", "-vf", "crop=1280:120:0:560",
         "-f", "rawvideo", "-pix_fmt", "gray", "-"],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True)
    return proc.stdout


class LivePatterns(unittest.TestCase):
    def test_every_pattern_moves(self):
        for variant in range(media.VARIANTS):
            with self.subTest(pattern="ABC"[variant]):
                source = media._live_source(variant)
                self.assertNotEqual(strip_at(source, 0), strip_at(source, 1))


if __name__ == "__main__":
    unittest.main()
