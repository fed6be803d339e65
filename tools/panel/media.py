"""Media served by the test panel, made once with ffmpeg and kept on disk.

Live TV: three looping patterns ("variants"), each cut into SEGMENTS segments
of SEGMENT_SECONDS.  A channel shows variant stream_id % 3.  The loop is
turned into an endless live stream by rewriting the MPEG-TS timestamps
(PTS/DTS/PCR) and continuity counters of each segment as it is served, so
timestamps keep increasing and never jump back.

Movies, episodes and catch-up: one Matroska file of MOVIE_SECONDS seconds,
1280x720 H.264 at 25 fps (a key frame every 2 s), two AAC audio tracks
(eng: 440 Hz, fra: 660 Hz) and one SubRip subtitle track (eng).
"""

from __future__ import annotations

import fcntl
import os
import shutil
import struct
import subprocess
import threading
import time
import zlib
from collections import OrderedDict

from .catalogue import MEDIA_SECONDS

MEDIA_VERSION = "v2"
SEGMENT_SECONDS = 2
SEGMENTS = 8                       # per loop: 16 s, a whole number of AAC frames at 48 kHz
LOOP_TICKS = SEGMENTS * SEGMENT_SECONDS * 90000
MOVIE_SECONDS = MEDIA_SECONDS
VARIANTS = 3
FPS = 25
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

SUBTITLES = [
    (1, 5, "Welcome to the Zentrova test movie."),
    (10, 15, "Subtitle cue two: ten seconds in."),
    (25, 30, "Halfway there — cue three."),
    (40, 45, "Cue four: forty seconds."),
    (52, 58, "Last cue. Thank you for watching!"),
]


def default_media_dir() -> str:
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, "zentrova-panel")


# --------------------------------------------------------------------------
# Generation
# --------------------------------------------------------------------------

def _label(text: str) -> str:
    if not os.path.exists(FONT):
        return ""
    return (f",drawtext=fontfile={FONT}:text='{text}':fontsize=56:fontcolor=white"
            f":box=1:boxcolor=black@0.6:boxborderw=16:x=40:y=40")


def _live_source(variant: int) -> str:
    size = f"size=1280x720:rate={FPS}"
    if variant == 0:
        src = f"testsrc2={size}"
    elif variant == 1:
        # a white square crossing the bars twice per loop, so the loop is seamless; overlay,
        # not drawbox: in drawbox's expressions `t` is the line thickness, and they are read
        # once, so its square would never move
        src = (f"smptehdbars={size}[bars];color=c=white:size=120x120:rate={FPS}[box];"
               f"[bars][box]overlay=x='mod(t*145\\,1160)':y=560:shortest=1")
    else:
        src = f"testsrc={size}"
    return src + _label(f"Zentrova live  {'ABC'[variant]}")


def _ffmpeg(args, log):
    cmd = ["ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y", *args]
    proc = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                          preexec_fn=lambda: os.nice(10))
    if proc.returncode != 0:
        raise RuntimeError(f"ffmpeg failed: {proc.stderr.decode(errors='replace')[-2000:]}")


def _make_live(folder: str, variant: int, log):
    loop = SEGMENTS * SEGMENT_SECONDS
    _ffmpeg([
        "-f", "lavfi", "-i", _live_source(variant),
        "-f", "lavfi", "-i", f"sine=frequency={(440, 550, 660)[variant]}:sample_rate=48000",
        "-t", str(loop),
        "-map", "0:v", "-map", "1:a",
        "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-b:v", "1500k",
        "-g", str(FPS * SEGMENT_SECONDS), "-keyint_min", str(FPS * SEGMENT_SECONDS),
        "-sc_threshold", "0", "-threads", "2",
        "-c:a", "aac", "-b:a", "96k", "-ac", "2",
        "-f", "segment", "-segment_time", str(SEGMENT_SECONDS), "-segment_format", "mpegts",
        "-segment_format_options", "pes_payload_size=0",
        os.path.join(folder, f"live{variant}_%d.ts"),
    ], log)


def _srt_time(seconds: int) -> str:
    return f"{seconds // 3600:02d}:{seconds % 3600 // 60:02d}:{seconds % 60:02d},000"


def _make_movie(folder: str, log):
    srt = os.path.join(folder, "movie.srt")
    with open(srt, "w", encoding="utf-8") as f:
        for n, (a, b, text) in enumerate(SUBTITLES, start=1):
            f.write(f"{n}\n{_srt_time(a)} --> {_srt_time(b)}\n{text}\n\n")
    video = f"testsrc2=size=1280x720:rate={FPS}"
    if os.path.exists(FONT):
        video += (f",drawtext=fontfile={FONT}:text='Zentrova movie  %{{pts\\:hms}}':fontsize=56"
                  f":fontcolor=white:box=1:boxcolor=black@0.6:boxborderw=16:x=40:y=40")
    _ffmpeg([
        "-f", "lavfi", "-i", video,
        "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000",
        "-f", "lavfi", "-i", "sine=frequency=660:sample_rate=48000",
        "-i", srt,
        "-t", str(MOVIE_SECONDS),
        "-map", "0:v", "-map", "1:a", "-map", "2:a", "-map", "3:s",
        "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-b:v", "1200k",
        "-g", str(FPS * 2), "-keyint_min", str(FPS * 2), "-sc_threshold", "0", "-threads", "2",
        "-c:a", "aac", "-b:a", "64k", "-ac", "2",
        "-c:s", "srt",
        "-metadata:s:a:0", "language=eng", "-metadata:s:a:0", "title=English",
        "-metadata:s:a:1", "language=fra", "-metadata:s:a:1", "title=Français",
        "-metadata:s:s:0", "language=eng", "-metadata:s:s:0", "title=English",
        "-disposition:a:0", "default", "-disposition:a:1", "0", "-disposition:s:0", "0",
        "-metadata", "title=Zentrova test movie",
        os.path.join(folder, "movie.mkv"),
    ], log)


def ensure_media(media_dir: str, log) -> str:
    """Return the folder with the generated files, making them if missing.
    Several servers may start at once: a lock file lets one of them work."""
    folder = os.path.join(media_dir, MEDIA_VERSION)
    done = os.path.join(folder, ".done")
    if os.path.exists(done):
        return folder
    os.makedirs(media_dir, exist_ok=True)
    with open(os.path.join(media_dir, f"{MEDIA_VERSION}.lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if os.path.exists(done):
            return folder
        if shutil.which("ffmpeg") is None:
            raise RuntimeError("ffmpeg is not installed; streams are unavailable")
        work = f"{folder}.tmp{os.getpid()}"
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(work)
        started = time.monotonic()
        for variant in range(VARIANTS):
            log(f"media: live pattern {variant + 1}/{VARIANTS} ...")
            _make_live(work, variant, log)
        log("media: movie file ...")
        _make_movie(work, log)
        open(os.path.join(work, ".done"), "w").close()
        shutil.rmtree(folder, ignore_errors=True)
        os.replace(work, folder)
        log(f"media: ready in {time.monotonic() - started:.1f} s ({folder})")
    return folder


# --------------------------------------------------------------------------
# MPEG-TS rewriting
# --------------------------------------------------------------------------

def _read_ts(b: bytes, at: int) -> int:
    return (((b[at] >> 1) & 7) << 30) | (b[at + 1] << 22) | ((b[at + 2] >> 1) << 15) \
        | (b[at + 3] << 7) | (b[at + 4] >> 1)


def _write_ts(b: bytearray, at: int, value: int):
    value &= (1 << 33) - 1
    b[at] = (b[at] & 0xF0) | ((value >> 29) & 0x0E) | 1
    b[at + 1] = (value >> 22) & 0xFF
    b[at + 2] = ((value >> 14) & 0xFE) | 1
    b[at + 3] = (value >> 7) & 0xFF
    b[at + 4] = ((value << 1) & 0xFE) | 1


def _read_pcr(b: bytes, at: int) -> int:
    return (b[at] << 25) | (b[at + 1] << 17) | (b[at + 2] << 9) | (b[at + 3] << 1) | (b[at + 4] >> 7)


def _write_pcr(b: bytearray, at: int, base: int):
    base &= (1 << 33) - 1
    b[at] = (base >> 25) & 0xFF
    b[at + 1] = (base >> 17) & 0xFF
    b[at + 2] = (base >> 9) & 0xFF
    b[at + 3] = (base >> 1) & 0xFF
    b[at + 4] = ((base & 1) << 7) | (b[at + 4] & 0x7F)


class TsSegment:
    """One stored segment with the places whose values change per loop."""

    def __init__(self, data: bytes):
        if len(data) % 188:
            raise ValueError("segment is not a whole number of TS packets")
        self.data = data
        self.stamps = []        # offsets of 5-byte PTS/DTS fields
        self.pcrs = []          # offsets of 6-byte PCR fields
        self.counters = []      # (offset of byte 3, pid) of packets with payload
        self.payloads = {}      # pid -> packets with payload in this segment
        for at in range(0, len(data), 188):
            if data[at] != 0x47:
                raise ValueError("lost TS sync")
            pid = ((data[at + 1] & 0x1F) << 8) | data[at + 2]
            control = (data[at + 3] >> 4) & 3
            start = at + 4
            if control & 2:
                length = data[at + 4]
                if length and data[at + 5] & 0x10:
                    self.pcrs.append(at + 6)
                start = at + 5 + length
            if control & 1:
                self.counters.append((at + 3, pid))
                self.payloads[pid] = self.payloads.get(pid, 0) + 1
                if data[at + 1] & 0x40 and data[start:start + 3] == b"\x00\x00\x01" \
                        and start + 14 <= at + 188:
                    flags = data[start + 7]
                    if flags & 0x80:
                        self.stamps.append(start + 9)
                    if flags & 0x40 and start + 19 <= at + 188:
                        self.stamps.append(start + 14)

    def last_audio_pes(self):
        """Offsets of the packets of the last PES of the audio stream."""
        audio_pid, last = None, None
        for at in range(0, len(self.data), 188):
            d = self.data
            pid = ((d[at + 1] & 0x1F) << 8) | d[at + 2]
            start = at + 4 + ((d[at + 4] + 1) if (d[at + 3] >> 4) & 2 else 0)
            if d[at + 1] & 0x40 and d[start:start + 3] == b"\x00\x00\x01" and 0xC0 <= d[start + 3] <= 0xDF:
                audio_pid, last = pid, at
        if audio_pid is None:
            return []
        return [at for at in range(last, len(self.data), 188)
                if ((self.data[at + 1] & 0x1F) << 8) | self.data[at + 2] == audio_pid]

    def render(self, tick_offset: int, counters: dict) -> bytes:
        out = bytearray(self.data)
        if tick_offset:
            for at in self.stamps:
                _write_ts(out, at, _read_ts(out, at) + tick_offset)
            for at in self.pcrs:
                _write_pcr(out, at, _read_pcr(out, at) + tick_offset)
        running = dict(counters)
        for at, pid in self.counters:
            cc = running.get(pid, 0)
            out[at] = (out[at] & 0xF0) | cc
            running[pid] = (cc + 1) & 0x0F
        return bytes(out)


def _drop_packets(data: bytes, offsets) -> bytes:
    drop = set(offsets)
    return b"".join(data[at:at + 188] for at in range(0, len(data), 188) if at not in drop)


class LiveLoop:
    """The segments of one variant, served as an endless live timeline."""

    def __init__(self, paths):
        raw = [open(p, "rb").read() for p in paths]
        # The AAC encoder pads the end of the loop with one extra frame that
        # would overlap the first frame of the next loop: drop it.
        last = TsSegment(raw[-1])
        raw[-1] = _drop_packets(raw[-1], last.last_audio_pes())
        self.segments = [TsSegment(r) for r in raw]
        self.per_loop = {}
        self.before = []            # payload packets per pid before segment k
        for seg in self.segments:
            self.before.append(dict(self.per_loop))
            for pid, n in seg.payloads.items():
                self.per_loop[pid] = self.per_loop.get(pid, 0) + n
        self._cache = OrderedDict()
        self._lock = threading.Lock()

    def segment(self, n: int) -> bytes:
        """Segment n of the timeline (n >= 0)."""
        with self._lock:
            hit = self._cache.get(n)
            if hit is not None:
                self._cache.move_to_end(n)
                return hit
        loop, k = divmod(n, len(self.segments))
        counters = {pid: (loop * self.per_loop[pid] + self.before[k].get(pid, 0)) & 0x0F
                    for pid in self.per_loop}
        data = self.segments[k].render(loop * LOOP_TICKS, counters)
        with self._lock:
            self._cache[n] = data
            while len(self._cache) > 64:
                self._cache.popitem(last=False)
        return data


class Media:
    """Loads (and if needed makes) the media; waits for readiness on demand."""

    def __init__(self, media_dir: str, log):
        self.media_dir = media_dir
        self.log = log
        self.ready = threading.Event()
        self.error = None
        self.loops = []
        self.movie = b""
        self.epoch = time.time() - 6 * SEGMENT_SECONDS
        self._started = False
        self._start_lock = threading.Lock()

    def start(self):
        with self._start_lock:
            if self._started:
                return
            self._started = True
        threading.Thread(target=self._prepare, name="media", daemon=True).start()

    def _prepare(self):
        try:
            folder = ensure_media(self.media_dir, self.log)
            self.loops = [LiveLoop([os.path.join(folder, f"live{v}_{k}.ts") for k in range(SEGMENTS)])
                          for v in range(VARIANTS)]
            with open(os.path.join(folder, "movie.mkv"), "rb") as f:
                self.movie = f.read()
        except Exception as exc:          # reported to every stream request
            self.error = str(exc)
            self.log(f"media: {exc}")
        self.ready.set()

    def wait(self, timeout: float = 300) -> bool:
        self.start()
        return self.ready.wait(timeout) and self.error is None

    # live timeline: segment n covers [epoch + 2n, epoch + 2n + 2)
    def last_complete(self, now=None) -> int:
        return int(((now or time.time()) - self.epoch) // SEGMENT_SECONDS) - 1


# --------------------------------------------------------------------------
# Pictures
# --------------------------------------------------------------------------

PICTURE_SIZES = {"live": (256, 256), "movie": (300, 450), "series": (300, 450),
                 "episode": (480, 270), "backdrop": (1280, 720)}


def picture(kind: str, name: str) -> bytes:
    """A small PNG: two-colour vertical gradient with a band, colours from the name."""
    width, height = PICTURE_SIZES.get(kind, (256, 256))
    h = zlib.crc32(f"{kind}/{name}".encode())
    top = ((h >> 16) & 0xFF, (h >> 8) & 0xFF, h & 0xFF)
    bottom = tuple(c // 4 for c in top)
    band = (height * 2 // 3, height * 2 // 3 + max(4, height // 12))
    rows = []
    for y in range(height):
        if band[0] <= y < band[1]:
            colour = (240, 240, 240)
        else:
            t = y / max(1, height - 1)
            colour = tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))
        rows.append(b"\x00" + bytes(colour) * width)

    def chunk(tag: bytes, payload: bytes) -> bytes:
        return struct.pack(">I", len(payload)) + tag + payload + \
            struct.pack(">I", zlib.crc32(tag + payload) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + \
        chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b"")
