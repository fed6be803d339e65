"""The panel's whole programme guide (xmltv.php): XMLTV generated from the live catalogue,
written piece by piece so that a guide of hundreds of megabytes never sits in memory."""

from __future__ import annotations

import lzma
import zlib
from datetime import datetime, timedelta, timezone
from xml.sax.saxutils import escape, quoteattr

from .catalogue import EPG_DESCRIPTIONS, EPG_TITLES

GUIDE_FORMATS = ("plain", "gzip", "xz")
OTHER_ZONE = timezone(timedelta(hours=-5))   # the zone some channels' times are written in
CHUNK_BYTES = 64 * 1024
CATEGORIES = ["News", "Kids", "Weather", "Documentary", "Sports", "News", "Music", "Movie",
              "Business", "Kids", "News", "Talk", "Cooking", "Music", "Series", "Documentary"]
COUNTRY_SUFFIX = {"uk": ".uk", "fr": ".fr", "es": ".es", "tr": ".tr", "us": ".us", "de": ".de",
                  "mx": ".mx", "ar": ".ar"}


def guide_channels(catalogue):
    """[(channel id, display names, icon, zone)] of the guide, in catalogue order.

    A channel carries the live list's `epg_channel_id` (channels sharing one id share one
    guide). Some channels have none: the ids first seen at `i % 9 == 4`, and the channels
    without an id, except every other one (`i % 14 == 9`) which has a guide found only by its
    display name ("Melody Hits 3.uk" for "UK| Melody Hits 3 HD"). The ids first seen at
    `i % 6 == 5` write their times in -0500, the others in the panel's zone."""
    seen = set()
    out = []
    for i in range(catalogue.n_live):
        item = catalogue.live_item(i)
        key = item["epg_channel_id"]
        if key is None:
            if i % 14 != 9:
                continue
            key = f"name-{catalogue.live_id(i)}"
            names = [_display_name(item["name"])]
        else:
            if key in seen:
                continue
            seen.add(key)
            if i % 9 == 4:
                continue
            names = [_display_name(item["name"]), key]
        zone = OTHER_ZONE if i % 6 == 5 else catalogue.tz or timezone.utc
        icon = item["stream_icon"] or None
        out.append((key, names, icon, zone))
    return out


def _display_name(live_name: str) -> str:
    """A guide's own spelling of a live channel's name: no country prefix, no quality
    suffix, the country as a domain-like suffix."""
    country, _, rest = live_name.partition("| ")
    if not rest:
        return live_name
    for quality in (" HD", " FHD", " 4K", " SD"):
        if rest.endswith(quality):
            rest = rest[: -len(quality)]
            break
    return rest + COUNTRY_SUFFIX.get(country.strip().lower(), "")


def _time(ts: int, zone) -> str:
    return datetime.fromtimestamp(ts, zone).strftime("%Y%m%d%H%M%S %z")


def guide_start(now: float, days: int) -> int:
    """Where a guide of `days` days begins: the start of this UTC day when it is one day;
    otherwise the start of the day before the midnight nearest to `now`, so that at any hour
    at least half a day of programmes lies on either side of now (a guide that ended at the
    coming midnight would leave the last hour of a day with no next programme)."""
    if days < 2:
        return int(now) // 86400 * 86400
    return (int(now) + 43200) // 86400 * 86400 - 86400


def xmltv_pieces(catalogue, now: float, days: int, per_day: int):
    """The guide's XML text in pieces of about CHUNK_BYTES. Programmes follow one another
    without a gap, `per_day` a day, over `days` days from `guide_start`."""
    slot = 86400 // max(1, per_day)
    first = guide_start(now, days)
    count = days * per_day
    channels = guide_channels(catalogue)
    parts = ['<?xml version="1.0" encoding="UTF-8"?>\n'
             '<tv generator-info-name="zentrova-test-panel">\n']
    size = 0
    for key, names, icon, _ in channels:
        parts.append(f"<channel id={quoteattr(key)}>")
        parts.extend(f"<display-name>{escape(n)}</display-name>" for n in names)
        if icon:
            parts.append(f"<icon src={quoteattr(icon)}/>")
        parts.append("</channel>\n")
    for key, _, _, zone in channels:
        seed = zlib.crc32(key.encode("utf-8"))
        channel = quoteattr(key)
        for k in range(count):
            start = first + k * slot
            pick = seed + k
            title = escape(EPG_TITLES[pick % len(EPG_TITLES)])
            desc = escape(EPG_DESCRIPTIONS[pick % len(EPG_DESCRIPTIONS)])
            piece = (f'<programme start="{_time(start, zone)}" stop="{_time(start + slot, zone)}"'
                     f' channel={channel}><title lang="fr">{title}</title>'
                     f'<desc lang="fr">{desc}</desc>'
                     f"<category>{CATEGORIES[pick % len(CATEGORIES)]}</category>")
            if pick % 4 == 1:
                piece += f'<episode-num system="xmltv_ns">{pick % 5}.{pick % 12}.</episode-num>'
            parts.append(piece + "</programme>\n")
            size += len(piece)
            if size >= CHUNK_BYTES:
                yield "".join(parts).encode("utf-8")
                parts, size = [], 0
    parts.append("</tv>\n")
    yield "".join(parts).encode("utf-8")


def encoded(pieces, fmt: str):
    """The pieces as served: plain, or compressed as one gzip or xz stream."""
    if fmt == "plain":
        yield from pieces
        return
    packer = zlib.compressobj(6, zlib.DEFLATED, 31) if fmt == "gzip" else lzma.LZMACompressor(preset=1)
    for piece in pieces:
        out = packer.compress(piece)
        if out:
            yield out
    yield packer.flush()
