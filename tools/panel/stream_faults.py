"""Stream faults of the test panel: streams that are cut, closed, refused or stalled the
way real panels and networks do it, and a count of the stream connections held open, the
figure a provider limits per account.

Faults are set through /_control/stream-fault and apply to the stream targets of
server.py (live, movie, series, timeshift; segment for HLS pieces)."""

from __future__ import annotations

import contextlib
import select
import socket
import ssl
import threading
import time

FAULT_MODES = ("cut-after", "close", "error", "stall")
# The stream bodies a player keeps a connection open for; HLS segments are short pieces of
# one live stream and are not counted as a connection of their own.
COUNTED_TARGETS = ("live", "movie", "series", "timeshift")
PIECE_BYTES = 64 * 1024     # how much of a whole body goes out between two checks of a cut


class StreamFault:
    def __init__(self, mode, target, count, seconds, byte_limit, status):
        self.mode, self.target, self.count = mode, target, count
        self.seconds, self.byte_limit, self.status = seconds, byte_limit, status
        # An error lasts a while (seconds) rather than a number of requests, from now or,
        # queued, from the first request it meets.
        self.until = time.monotonic() + seconds if mode == "error" else None

    def as_json(self):
        return {"mode": self.mode, "target": self.target, "remaining": self.count,
                "seconds": self.seconds, "bytes": self.byte_limit, "status": self.status}


class StreamFaults:
    """The faults waiting for stream requests and the connections serving streams now."""

    def __init__(self):
        self.lock = threading.Lock()
        # Per target, the faults in the order requests meet them.
        self.faults: dict[str, list[StreamFault]] = {}
        self.open = 0
        self.peak = 0

    def set(self, params: dict) -> tuple[int, dict]:
        mode = params.get("mode")
        target = params.get("target") or "live"
        if mode == "none":
            with self.lock:
                self.faults.pop(target, None)
            return 200, {"ok": True}
        if mode not in FAULT_MODES:
            return 400, {"error": f"need mode=<{'|'.join(FAULT_MODES)}|none>, target=<stream target>, "
                                  "count, seconds, bytes, status"}
        fault = StreamFault(mode, target, _number(params.get("count"), 1), _number(params.get("seconds"), 0),
                            _number(params.get("bytes"), 0), _number(params.get("status"), 503))
        with self.lock:
            # "then=1" queues the fault after those already set for the target.
            queue = self.faults.setdefault(target, []) if params.get("then") == "1" else []
            if fault.until is not None and queue:
                fault.until = None     # its time starts when the faults before it are used up
            queue.append(fault)
            self.faults[target] = queue
        return 200, {"ok": True, "faults": [f.as_json() for f in queue]}

    def take(self, target):
        """The fault the next request of `target` meets, if any."""
        with self.lock:
            queue = self.faults.get(target)
            while queue:
                fault = queue[0]
                if fault.mode == "error":
                    if fault.until is None:
                        fault.until = time.monotonic() + fault.seconds
                    if time.monotonic() < fault.until:
                        return fault
                    queue.pop(0)
                    continue
                fault.count -= 1
                if fault.count <= 0:
                    queue.pop(0)
                return fault
            self.faults.pop(target, None)
            return None

    def clear(self):
        with self.lock:
            self.faults.clear()

    def connections(self, reset_peak: bool) -> dict:
        with self.lock:
            answer = {"open": self.open, "peak": self.peak}
            if reset_peak:
                self.peak = self.open
        return answer

    @contextlib.contextmanager
    def held(self, target, sock=None):
        """Counts a connection as open while a stream body of `target` is served on it, and
        no longer once the client closed it (a paced stream notices that only at its next
        write, seconds later: `sock` is watched meanwhile)."""
        if target not in COUNTED_TARGETS:
            yield
            return
        state = {"open": True}
        done = threading.Event()

        def close_once():
            with self.lock:
                if state["open"]:
                    state["open"] = False
                    self.open -= 1

        def watch():
            while not done.is_set():
                try:
                    # Wakes as soon as the client's close arrives.
                    readable, _, _ = select.select([sock], [], [], 0.2)
                    if readable:
                        if not sock.recv(1, socket.MSG_PEEK):
                            close_once()
                            return
                        done.wait(0.05)     # the next request of a kept-alive connection
                except (OSError, ValueError):
                    close_once()
                    return

        with self.lock:
            self.open += 1
            self.peak = max(self.peak, self.open)
        if sock is not None and not isinstance(sock, ssl.SSLSocket):
            threading.Thread(target=watch, daemon=True).start()
        try:
            yield
        finally:
            done.set()
            close_once()


def _number(value, default):
    try:
        return int(value) if value not in (None, "") else default
    except ValueError:
        return default
