"""The TLS listener: the same panel over https, with a throw-away self-signed certificate."""

import json
import os
import ssl
import subprocess
import sys
import tempfile
import unittest

from panel_harness import SERVER, Panel

panel: Panel = None
folder: tempfile.TemporaryDirectory = None
trusting: ssl.SSLContext = None


def make_certificate(directory):
    cert, key = os.path.join(directory, "panel.pem"), os.path.join(directory, "panel.key")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                    "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                    "-keyout", key, "-out", cert], check=True, capture_output=True)
    return cert, key


def setUpModule():
    global panel, folder, trusting
    folder = tempfile.TemporaryDirectory()
    cert, key = make_certificate(folder.name)
    panel = Panel("--lives=20", "--movies=20", "--series=10", "--tls-port", "0", "--cert", cert, "--key", key)
    trusting = ssl.create_default_context(cafile=cert)


def tearDownModule():
    panel.stop()
    folder.cleanup()


class TlsTest(unittest.TestCase):
    def setUp(self):
        panel.control("reset")
        panel.control("clear-requests")

    def login(self, tls=None):
        status, _, body = panel.request(panel.api_path(), tls=tls)
        self.assertEqual(status, 200)
        return json.loads(body)["server_info"]

    def test_the_login_reports_the_tls_port_and_the_panel_answers_on_it(self):
        self.assertNotIn(panel.tls_port, (None, panel.port))
        server = self.login()
        self.assertEqual((server["server_protocol"], server["https_port"]), ("http", str(panel.tls_port)))
        panel.control("misbehave", action="login", mode="https", count="1")
        server = self.login(tls=trusting)
        self.assertEqual((server["server_protocol"], server["https_port"]), ("https", str(panel.tls_port)))

        status, _, body = panel.request(panel.api_path("get_vod_streams"), tls=trusting)
        self.assertEqual((status, len(json.loads(body))), (200, 20))
        _, logged = panel.control("requests")
        self.assertEqual([r["port"] for r in logged], [panel.port, panel.tls_port, panel.tls_port])

    def test_a_client_that_refuses_the_certificate_leaves_the_panel_serving(self):
        with self.assertRaises(ssl.SSLCertVerificationError):
            panel.request(panel.api_path(), tls=ssl.create_default_context())
        self.assertEqual(self.login(tls=trusting)["https_port"], str(panel.tls_port))
        self.assertFalse([line for line in panel.stderr_lines if "Traceback" in line])

    def test_a_tls_port_needs_a_certificate_and_a_key(self):
        run = subprocess.run([sys.executable, SERVER, "--port", "0", "--tls-port", "0"], capture_output=True,
                             text=True, timeout=30)
        self.assertEqual(run.returncode, 2)
        self.assertIn("--tls-port needs --cert and --key", run.stderr)


if __name__ == "__main__":
    unittest.main()
