"""Stream faults (/_control/stream-fault) and the count of open stream connections
(/_control/stream-connections)."""

import http.client
import socket
import time
import unittest

from panel_harness import Panel

panel: Panel = None
movie_path = ts_path = None


def setUpModule():
    global panel, movie_path, ts_path
    panel = Panel("--lives=10", "--movies=5", "--series=2", lazy_media=False)
    panel.wait_media()
    movie_path = panel.stream_path("movie", f"{panel.api_json('get_vod_streams')[0]['stream_id']}.mkv")
    ts_path = panel.stream_path("live", f"{panel.api_json('get_live_streams')[0]['stream_id']}.ts")


def tearDownModule():
    panel.stop()


def fault(**params):
    status, answer = panel.control("stream-fault", **params)
    assert status == 200, answer
    return answer


def connections(**params):
    return panel.control("stream-connections", **params)[1]


def open_stream(path, timeout=30):
    conn = http.client.HTTPConnection("127.0.0.1", panel.port, timeout=timeout)
    conn.request("GET", path)
    return conn, conn.getresponse()


def read_until_closed(resp, limit_seconds=30):
    received = 0
    started = time.monotonic()
    while time.monotonic() - started < limit_seconds:
        piece = resp.read1(65536)
        if not piece:
            break
        received += len(piece)
    return received, time.monotonic() - started


class StreamFaultTest(unittest.TestCase):
    def setUp(self):
        panel.control("reset")

    tearDown = setUp

    def test_unknown_mode_is_refused(self):
        self.assertEqual(panel.control("stream-fault", mode="explode")[0], 400)

    def test_close_at_once_answers_nothing_then_serves_again(self):
        fault(mode="close", target="movie")
        with self.assertRaises((http.client.RemoteDisconnected, ConnectionResetError)):
            panel.request(movie_path)
        self.assertEqual(panel.request(movie_path)[0], 200)

    def test_error_lasts_its_time_whatever_the_number_of_requests(self):
        fault(mode="error", target="movie", status=503, seconds=2)
        started = time.monotonic()
        self.assertEqual(panel.request(movie_path)[0], 503)
        self.assertEqual(panel.request(movie_path)[0], 503)
        while time.monotonic() - started < 2.2:
            time.sleep(0.1)
        self.assertEqual(panel.request(movie_path)[0], 200)

    def test_queued_faults_meet_requests_in_turn(self):
        fault(mode="close", target="movie", count=1)
        fault(mode="error", target="movie", status=502, seconds=1, then="1")
        with self.assertRaises((http.client.RemoteDisconnected, ConnectionResetError)):
            panel.request(movie_path)
        time.sleep(1.2)     # the queued error's time has not started yet
        self.assertEqual(panel.request(movie_path)[0], 502)
        time.sleep(1.1)
        self.assertEqual(panel.request(movie_path)[0], 200)

    def test_cut_after_seconds_ends_the_endless_stream(self):
        fault(mode="cut-after", target="live", seconds=3)
        conn, resp = open_stream(ts_path)
        try:
            received, took = read_until_closed(resp)
        finally:
            conn.close()
        self.assertGreater(received, 0)
        self.assertGreaterEqual(took, 2)
        self.assertLess(took, 10)

    def test_cut_after_bytes_leaves_the_file_short(self):
        fault(mode="cut-after", target="movie", bytes=200000)
        conn, resp = open_stream(movie_path)
        try:
            length = int(resp.getheader("Content-Length"))
            with self.assertRaises(http.client.IncompleteRead) as cut:
                resp.read()
        finally:
            conn.close()
        self.assertGreaterEqual(len(cut.exception.partial), 200000)
        self.assertLess(len(cut.exception.partial), length)

    def test_stall_keeps_the_connection_open_without_data(self):
        fault(mode="stall", target="live", seconds=1)
        conn, resp = open_stream(ts_path, timeout=3)
        try:
            self.assertGreater(len(resp.read1(65536)), 0)
            with self.assertRaises(socket.timeout):
                while resp.read1(65536):
                    pass
        finally:
            conn.close()

    def test_open_stream_connections_and_their_peak(self):
        connections(reset="1")
        self.assertEqual(connections(), {"open": 0, "peak": 0})
        first, first_resp = open_stream(ts_path)
        second, second_resp = open_stream(ts_path)
        first_resp.read1(1000)
        second_resp.read1(1000)
        self.assertEqual(connections()["open"], 2)
        for resp, conn in ((first_resp, first), (second_resp, second)):
            resp.close()
            conn.close()
        deadline = time.monotonic() + 10
        while connections()["open"] and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(connections(reset="1"), {"open": 0, "peak": 2})
        self.assertEqual(connections()["peak"], 0)
        # A whole movie read is one connection while it lasts.
        panel.request(movie_path)
        self.assertEqual(connections()["peak"], 1)


if __name__ == "__main__":
    unittest.main()
