"""Deterministic catalogue of the test panel.

Every item is derived from (seed, kind, index) alone, so a list item and the
detail answer of the same item always agree, and the same arguments always
give the same bytes.  The answers imitate what real panels send: numbers and
texts mixed, nulls here and there, slashes written as "\\/" and some items
with non-ASCII characters written as \\uXXXX escapes.

Identifier layout (all decimal):
  live channels   1 .. L
  movies          MB+1 .. MB+M        MB = first multiple of 100000 above L
  series          1 .. S              (separate numbering, as on real panels)
  episodes        EB + 100*i + 16*(season-1) + (episode-1)
                                      EB = first multiple of 100000 above MB+M
In catalogues of fewer than 10000 items of a kind, the last two items of that
kind carry ids above 32 bits (4294967297 and up) instead.
"""

from __future__ import annotations

import base64
import hashlib
import json
import math
import os
import threading
import time
import unicodedata
from datetime import datetime, timezone

MEDIA_SECONDS = 60          # length of the movie / episode file served
BIG_ID_LIMIT = 10000        # catalogues smaller than this carry 64-bit ids
BIG_ID_BASE = 4294967297    # 2**32 + 1
ADDED_BASE = 1577836800     # 2020-01-01 00:00:00 UTC
EPG_SLOT = 1800             # programme length in seconds
DISK_CACHE_MIN_ITEMS = 20000  # smaller lists are rebuilt each run
DISK_CACHE_KEEP = 12          # list bodies kept on disk

PORT_MARK = "127.0.0.1:PANELPORT"
LIVE_CAT_BASE = 0
VOD_CAT_BASE = 1000
SERIES_CAT_BASE = 2000

# --------------------------------------------------------------------------
# Vocabulary
# --------------------------------------------------------------------------

LIVE_THEMES = [
    ("News | Actualités", ["FR", "UK", "DE", "BE"],
     ["Horizon", "Meridian", "Atlas", "Capitale", "Planète", "Global", "Nord", "Riviera"],
     ["Info", "News", "24", "Actualités", "Journal"]),
    ("Sports", ["FR", "UK", "ES", "TR"],
     ["Arena", "Stade", "Champion", "Goal", "Olympia", "Étoile", "Victory", "Podium"],
     ["Sport", "Sports", "Foot", "Racing", "Tennis"]),
    ("Kids | Enfants", ["FR", "UK", "TR", "ES"],
     ["Pirouette", "Rainbow", "Ourson", "Lollipop", "Çocuk", "Piccolo", "Bubble", "Moustique"],
     ["Kids", "Junior", "TV", "Toons", "Dünyası"]),
    ("Documentaries", ["UK", "FR", "DE", "US"],
     ["Discovery", "Odyssée", "Nature", "Histoire", "Explorer", "Savane", "Cosmos", "Océan"],
     ["Channel", "TV", "Wild", "Planet", "Science"]),
    ("Music", ["UK", "FR", "ES", "US"],
     ["Melody", "Rhythm", "Mélodie", "Ritmo", "Jukebox", "Vinyl", "Tempo", "Groove"],
     ["Hits", "Music", "Live", "Classics", "Radio"]),
    ("Cinéma & Séries", ["FR", "UK", "US", "DE"],
     ["Ciné", "Premiere", "Écran", "Silver", "Star", "Velvet", "Lumière", "Studio"],
     ["Movies", "Cinéma", "Séries", "Action", "Drama"]),
    ("Türkiye", ["TR"],
     ["Boğaziçi", "Anadolu", "Güneş", "Yıldız", "Ege", "Karadeniz", "Kuzey", "Şehir"],
     ["TV", "Haber", "Spor", "Müzik", "Dizi"]),
    ("España | Latino", ["ES", "MX", "AR"],
     ["Sol", "Montaña", "Estrella", "Río", "Pueblo", "Corazón", "Faro", "Señal"],
     ["TV", "Noticias", "Deportes", "Canal", "Música"]),
]

VOD_THEMES = [
    ("Action", "en"), ("Comédie", "fr"), ("Drama", "en"), ("Science-Fiction", "en"),
    ("Films français", "fr"), ("Animation", "en"), ("Thriller", "en"),
    ("Türk Filmleri", "tr"), ("Cine español", "es"), ("Family | Famille", "fr"),
]

SERIES_THEMES = [
    ("Crime", "en"), ("Comedy", "en"), ("Séries françaises", "fr"), ("Sci-Fi & Fantasy", "en"),
    ("Kids", "en"), ("Documentary", "en"), ("Türk Dizileri", "tr"), ("Novelas", "es"),
]

TITLE_WORDS = {
    "en": (["The Silent", "The Last", "The Hidden", "The Broken", "The Golden", "The Long",
            "The Northern", "The Midnight", "The Quiet", "The Lost", "A Distant", "The Crimson",
            "The Frozen", "The Secret", "The Wild", "The Burning"],
           ["Harbour", "Winter", "Kingdom", "Horizon", "Garden", "Road", "Signal", "Lighthouse",
            "Promise", "Frontier", "Orchard", "Mirror", "Station", "Voyage", "Summer", "Forest"]),
    "fr": (["Le Secret", "La Nuit", "Le Dernier Été", "L'Ombre", "Le Voyage", "La Forêt",
            "Les Étoiles", "La Maison", "Le Chant", "La Route", "Le Jardin", "Les Enfants"],
           ["de Marseille", "d'Hélène", "du Phare", "sans fin", "à Noël", "de la Rivière",
            "des Fées", "du Château", "d'Automne", "de Montréal", "des Îles", "du Désert"]),
    "tr": (["Gölgedeki", "Son", "Kayıp", "Sessiz", "Güneşli", "Uzak", "Gizli", "Kırık",
            "Altın", "Yeşil"],
           ["Şehir", "Çocuk", "Yaz", "Liman", "Düğün", "Köprü", "Sokak", "Ağaç", "Deniz",
            "Rüzgâr"]),
    "es": (["El Último", "La Casa", "Los Niños", "El Secreto", "La Noche", "El Camino",
            "La Sombra", "El Faro", "Las Flores", "El Viaje"],
           ["del Río", "de Papel", "de la Montaña", "en Sevilla", "sin Nombre", "de Otoño",
            "del Mar", "de Mañana", "en Buenos Aires", "del Sur"]),
}

FIRST_NAMES = ["Emma", "Liam", "Élodie", "Mathis", "Chloé", "Noah", "Zeynep", "Can", "José",
               "Lucía", "Amélie", "Oliver", "Ayşe", "Mehmet", "Inès", "Hugo", "Sofía", "Léa",
               "Thomas", "Olivia", "François", "Björn", "Ana", "Jürgen"]
LAST_NAMES = ["Clarke", "Marchand", "Yılmaz", "Núñez", "Dubois", "Hughes", "Öztürk", "García",
              "Lefèvre", "Walsh", "Şahin", "Moreau", "Fernández", "Bennett", "Rousseau",
              "Kaya", "Müller", "O'Brien", "Leclerc", "Ramírez"]
GENRES = ["Action", "Drama", "Comedy", "Thriller", "Science Fiction", "Animation", "Family",
          "Romance", "Mystery", "Adventure", "Documentary", "Crime", "Fantasy", "History"]

PLOT_SUBJECTS = {
    "en": ["A retired lighthouse keeper", "An estranged sister", "A young detective",
           "An exhausted night nurse", "A village schoolteacher", "A stubborn old fisherman",
           "A brilliant but lonely engineer", "A travelling circus troupe"],
    "fr": ["Une jeune juge", "Un frère rancunier", "Un boulanger de quartier",
           "Une photographe à la retraite", "Un élève têtu", "Une capitaine de navire"],
    "tr": ["Genç bir doktor", "İki eski arkadaş", "Yaşlı bir balıkçı", "Meraklı bir öğretmen"],
    "es": ["Una joven periodista", "Un hermano olvidado", "Un viejo pescador", "Una maestra rural"],
}
PLOT_ACTIONS = {
    "en": ["uncovers a secret that could change", "must find a way to save",
           "returns after twenty years to", "fights to protect", "slowly falls in love with",
           "is drawn into a conspiracy around"],
    "fr": ["découvre un secret qui bouleverse", "doit tout risquer pour sauver",
           "revient après vingt ans dans", "se bat pour protéger"],
    "tr": ["büyük bir sırrı ortaya çıkarır:", "her şeyi riske atar:", "yıllar sonra döner:"],
    "es": ["descubre un secreto que cambia", "lo arriesga todo para salvar",
           "regresa después de veinte años a"],
}
PLOT_OBJECTS = {
    "en": ["the harbour town forever.", "a forgotten mountain village.",
           "the family farm before winter.", "a city that never sleeps.",
           "the old observatory on the hill."],
    "fr": ["le petit port breton.", "un village oublié des Alpes.", "la ferme familiale.",
           "un quartier de Paris en pleine mutation."],
    "tr": ["sahil kasabası.", "unutulmuş bir dağ köyü.", "İstanbul'un eski bir mahallesi."],
    "es": ["el pequeño pueblo costero.", "la vieja hacienda familiar.", "una ciudad sin memoria."],
}

EPG_TITLES = ["Journal télévisé", "Çocuk saati", "Météo", "Documentaire : Les océans",
              "Football : le match en direct", "Noticias de la mañana", "Music Hits",
              "Film du soir", "Magazine économique", "Dessins animés", "Haber bülteni",
              "Le grand débat", "Cuisine d'ici et d'ailleurs", "Top 20 — Charts",
              "Série : Les Voisins", "Reportage : Îles lointaines"]
EPG_DESCRIPTIONS = ["Les informations du jour, présentées en direct.",
                    "Eğlenceli çizgi filmler ve şarkılar.",
                    "Todas las noticias y el tiempo de la jornada.",
                    "A look at this week's most played songs.",
                    "Un voyage au cœur de la nature sauvage.",
                    "Analyses, invités et débats sur l'actualité."]

ODD_LIVE_NAMES = ['FR| "Ciné & Séries" HD', "★ UK| Premium Cinema ★", "AR| قناة الأخبار"]

# --------------------------------------------------------------------------
# Helpers
# --------------------------------------------------------------------------


def _next_block(n: int) -> int:
    return (n // 100000 + 1) * 100000


def category_count(items: int, themes: int) -> int:
    if items <= 1000:
        return themes
    return max(themes, min(400, math.isqrt(items)))


def dumps(value, ascii_escapes: bool = False) -> bytes:
    """JSON the way PHP writes it: compact, slashes escaped."""
    text = json.dumps(value, ensure_ascii=ascii_escapes, separators=(",", ":"))
    return text.replace("/", "\\/").encode("utf-8")


def _b64(text: str) -> str:
    return base64.b64encode(text.encode("utf-8")).decode("ascii")


class Dice:
    """Deterministic draws from a hash of a key, for details and guides."""

    __slots__ = ("key", "value", "bits", "round")

    def __init__(self, key: str):
        self.key = key.encode("utf-8")
        self.round = 0
        self._refill()

    def _refill(self):
        digest = hashlib.blake2b(self.key + b"#%d" % self.round, digest_size=64).digest()
        self.round += 1
        self.value = int.from_bytes(digest, "big")
        self.bits = 512

    def below(self, n: int) -> int:
        if self.bits < 40:
            self._refill()
        self.value, r = divmod(self.value, n)
        self.bits -= n.bit_length()
        return r

    def randint(self, a: int, b: int) -> int:
        return a + self.below(b - a + 1)

    def choice(self, seq):
        return seq[self.below(len(seq))]

    def uniform(self, a: float, b: float) -> float:
        return a + (b - a) * self.below(1 << 20) / (1 << 20)


# Pre-combined phrases: one draw picks a whole phrase.
PEOPLE = [f"{f} {l}" for f in FIRST_NAMES for l in LAST_NAMES]
CASTS = [", ".join(PEOPLE[(k * 7919 + j * 104729) % len(PEOPLE)] for j in range(2 + k % 3))
         for k in range(997)]
GENRE_SETS = [", ".join(GENRES[(k * 5 + j * 3) % len(GENRES)] for j in range(1 + k % 3))
              for k in range(97)]
PLOTS = {lang: [f"{s} {a} {o}" for s in PLOT_SUBJECTS[lang] for a in PLOT_ACTIONS[lang]
                for o in PLOT_OBJECTS[lang]] for lang in PLOT_SUBJECTS}
TITLES = {lang: [f"{a} {b}{c}" for a in first for b in second
                 for c in ("", "", "", "", "", "", " II", " 2", " Returns", " Origins")]
          for lang, (first, second) in TITLE_WORDS.items()}


def _plot(rng: Dice, lang: str) -> str:
    return rng.choice(PLOTS[lang])


def _title(rng: Dice, lang: str) -> str:
    return rng.choice(TITLES[lang])


def _j(text: str) -> str:
    """Inside of a JSON string literal, slashes escaped."""
    return json.dumps(text, ensure_ascii=False)[1:-1].replace("/", "\\/")


LANGS = list(TITLE_WORDS)
QUALITIES = ["", " HD", " HD", " FHD", " 4K", " SD"]
RUN_TIMES = [22, 26, 42, 45, 52, 60]
J_TITLES = {lang: [_j(t) for t in titles] for lang, titles in TITLES.items()}
J_PLOTS = {lang: [_j(p) for p in plots] for lang, plots in PLOTS.items()}
J_CASTS = [_j(c) for c in CASTS]
J_PEOPLE = [_j(p) for p in PEOPLE]
J_GENRES = [_j(g) for g in GENRE_SETS]
J_ODD_NAMES = [_j(n) for n in ODD_LIVE_NAMES]
J_LIVE = [([_j(c) for c in countries], [_j(b) for b in bases], [_j(w) for w in words])
          for _, countries, bases, words in LIVE_THEMES]
SLUGS = [[[unicodedata.normalize("NFKD", b + w).lower().encode("ascii", "ignore").decode().replace(" ", "")
           for w in words] for b in bases] for _, _, bases, words in LIVE_THEMES]


def _bits(key: str) -> int:
    return int.from_bytes(hashlib.blake2b(key.encode("utf-8"), digest_size=32).digest(), "big")


def _num_or_text(value: int, as_text: bool) -> str:
    return f'"{value}"' if as_text else str(value)


def _img_json(kind: str, ident) -> str:
    return f"http:\\/\\/{PORT_MARK}\\/images\\/{kind}\\/{ident}.png"


def _trailer_draw(v: int):
    v, has = divmod(v, 2)
    v, bits = divmod(v, 1 << 66)
    return v, (base64.urlsafe_b64encode(bits.to_bytes(9, "big")).decode("ascii")[:11] if has else "")


def _rating_json(i: int, r: float) -> str:
    """Ratings come as numbers, as texts, and sometimes as an empty text."""
    if i % 3 == 0:
        return str(r)
    if i % 9 == 8:
        return '""'
    return f'"{r}"'


def _fmt_duration(seconds: int) -> str:
    return f"{seconds // 3600:02d}:{seconds % 3600 // 60:02d}:{seconds % 60:02d}"


# --------------------------------------------------------------------------
# Catalogue
# --------------------------------------------------------------------------


class Catalogue:
    def __init__(self, seed: int, lives: int, movies: int, series: int,
                 port: int, tz=None, log=None, cache_dir=None):
        self.seed = seed
        self.n_live = lives
        self.n_movie = movies
        self.n_series = series
        # Picture addresses point back at this server.  Items are built with a
        # marker in place of the port, which encode() swaps for the real one,
        # so the cached list bodies do not depend on the port.
        self.port_bytes = str(port).encode("ascii")
        self.cache_dir = cache_dir
        self.tz = tz
        self.log = log or (lambda msg: None)

        self.movie_base = _next_block(lives)
        self.episode_base = _next_block(self.movie_base + movies)

        self.n_live_cats = category_count(lives, len(LIVE_THEMES))
        self.n_vod_cats = category_count(movies, len(VOD_THEMES))
        self.n_series_cats = category_count(series, len(SERIES_THEMES))

        self._big = {}          # (kind, id) -> index for the 64-bit ids
        self._big_index = {}    # (kind, index) -> id
        next_big = BIG_ID_BASE
        for kind, count in (("live", lives), ("movie", movies), ("series", series)):
            if 0 < count < BIG_ID_LIMIT:
                for index in range(max(0, count - 2), count):
                    self._big[(kind, next_big)] = index
                    self._big_index[(kind, index)] = next_big
                    next_big += 1
            next_big = (next_big // 10 + 1) * 10

        self._lists: dict[str, bytes] = {}
        self._locks = {name: threading.Lock() for name in (
            "get_live_categories", "get_vod_categories", "get_series_categories",
            "get_live_streams", "get_vod_streams", "get_series")}
        self.timings: dict[str, float] = {}

    # ---------------- ids ----------------

    def live_id(self, i: int) -> int:
        return self._big_index.get(("live", i), i + 1)

    def movie_id(self, i: int) -> int:
        return self._big_index.get(("movie", i), self.movie_base + i + 1)

    def series_id(self, i: int) -> int:
        return self._big_index.get(("series", i), i + 1)

    def _index(self, kind: str, ident, base: int, count: int):
        if ident is None:
            return None
        if (kind, ident) in self._big:
            return self._big[(kind, ident)]
        i = ident - base - 1
        if 0 <= i < count and (kind, i) not in self._big_index:
            return i
        return None

    def live_index(self, ident: int):
        return self._index("live", ident, 0, self.n_live)

    def movie_index(self, ident: int):
        return self._index("movie", ident, self.movie_base, self.n_movie)

    def series_index(self, ident: int):
        return self._index("series", ident, 0, self.n_series)

    def episode_id(self, i: int, season: int, episode: int) -> int:
        return self.episode_base + 100 * i + 16 * (season - 1) + (episode - 1)

    def episode_lookup(self, ident: int):
        """(series index, season, episode) of an episode id, or None."""
        if ident is None:
            return None
        rest = ident - self.episode_base
        if rest < 0:
            return None
        i, within = divmod(rest, 100)
        season, episode = within // 16 + 1, within % 16 + 1
        if i >= self.n_series or within >= 96:
            return None
        layout = self._season_layout(i)
        if season > len(layout) or episode > layout[season - 1]:
            return None
        return i, season, episode

    def _rng(self, kind: str, i) -> Dice:
        return Dice(f"{self.seed}:{kind}:{i}")

    def _img(self, kind: str, ident) -> str:
        return f"http://{PORT_MARK}/images/{kind}/{ident}.png"

    # ---------------- categories ----------------

    @staticmethod
    def _cat_name(themes, k: int) -> str:
        name = themes[k % len(themes)][0]
        return name if k < len(themes) else f"{name} {k // len(themes) + 1}"

    def _categories(self, themes, count: int, base: int) -> list:
        return [{"category_id": str(base + k + 1), "category_name": self._cat_name(themes, k),
                 "parent_id": 0} for k in range(count)]

    # ---------------- live ----------------
    #
    # List items are written straight to JSON text from pre-escaped phrases
    # (building dicts and encoding them is several times slower); the decoded
    # form of an item is json.loads of that same text, so both always agree.

    def _live_draw(self, i: int):
        v = _bits(f"{self.seed}:live:{i}")
        v, cat = divmod(v, self.n_live_cats)
        theme = cat % len(LIVE_THEMES)
        _, countries, bases, words = LIVE_THEMES[theme]
        v, cc = divmod(v, len(countries))
        v, b = divmod(v, len(bases))
        v, w = divmod(v, len(words))
        v, numbered = divmod(v, 10)
        v, number = divmod(v, 8)
        v, quality = divmod(v, len(QUALITIES))
        v, added = divmod(v, 4 * 365 * 86400)
        return cat, theme, cc, b, w, numbered < 3, number + 2, quality, added

    def live_json(self, i: int) -> str:
        cat, theme, cc, b, w, numbered, number, quality, added = self._live_draw(i)
        countries, bases, words = J_LIVE[theme]
        if i % 97 == 13:
            name = J_ODD_NAMES[(i // 97) % len(J_ODD_NAMES)]
        else:
            name = f"{countries[cc]}| {bases[b]} {words[w]}{f' {number}' if numbered else ''}{QUALITIES[quality]}"
        ident = self.live_id(i)
        archive = i % 5 == 1
        epg = "null" if i % 7 == 2 else f'"{SLUGS[theme][b][w]}.{countries[cc].lower()}"'
        adult = '"0"' if i % 2 else "0"
        custom_sid = "null" if i % 4 == 0 else '""'
        tv_archive = ('"1"' if i % 15 == 6 else "1") if archive else "0"
        archive_days = ('"3"' if i % 10 == 6 else "7") if archive else "0"
        return (
            f'{{"num":{i + 1},"name":"{name}","stream_type":"live",'
            f'"stream_id":{_num_or_text(ident, i % 29 == 3)},'
            f'"stream_icon":"{"" if i % 11 == 4 else _img_json("live", ident)}",'
            f'"epg_channel_id":{epg},"added":"{ADDED_BASE + added}","is_adult":{adult},'
            f'"category_id":"{LIVE_CAT_BASE + cat + 1}","category_ids":[{LIVE_CAT_BASE + cat + 1}],'
            f'"custom_sid":{custom_sid},"tv_archive":{tv_archive},"direct_source":"",'
            f'"tv_archive_duration":{archive_days}}}'
        )

    def live_item(self, i: int) -> dict:
        return json.loads(self.live_json(i))

    def live_info(self, ident: int):
        i = self.live_index(ident)
        return None if i is None else self.live_item(i)

    # ---------------- movies ----------------

    def _movie_draw(self, i: int):
        v = _bits(f"{self.seed}:movie:{i}")
        v, cat = divmod(v, self.n_vod_cats)
        lang = VOD_THEMES[cat % len(VOD_THEMES)][1]
        v, other = divmod(v, 5)
        if other == 0:
            v, k = divmod(v, len(LANGS))
            lang = LANGS[k]
        v, t = divmod(v, len(TITLES[lang]))
        v, year = divmod(v, 63)
        v, r10 = divmod(v, 55)
        v, added = divmod(v, 4 * 365 * 86400)
        v, g = divmod(v, len(GENRE_SETS))
        v, p = divmod(v, len(PLOTS[lang]))
        v, c = divmod(v, len(CASTS))
        v, d = divmod(v, len(PEOPLE))
        v, month = divmod(v, 12)
        v, day = divmod(v, 28)
        v, trailer = _trailer_draw(v)
        v, tmdb = divmod(v, 999000)
        return (cat, lang, t, 1962 + year, (40 + r10) / 10, ADDED_BASE + added, g, p, c, d,
                f"{1962 + year}-{month + 1:02d}-{day + 1:02d}", trailer, 1000 + tmdb)

    def _movie_core(self, i: int) -> dict:
        cat, lang, t, year, rating, added, g, p, c, d, release, trailer, tmdb = self._movie_draw(i)
        return {"cat": cat, "lang": lang, "title": TITLES[lang][t], "year": year, "rating": rating,
                "added": added, "genre": GENRE_SETS[g], "plot": PLOTS[lang][p], "cast": CASTS[c],
                "director": PEOPLE[d], "release": release, "trailer": trailer, "tmdb": tmdb}

    def movie_json(self, i: int) -> str:
        cat, lang, t, year, rating, added, g, p, c, d, release, trailer, tmdb = self._movie_draw(i)
        ident = self.movie_id(i)
        title = J_TITLES[lang][t]
        prefix = f"{lang.upper()} - " if i % 6 == 5 else ""
        custom_sid = "null" if i % 4 == 0 else '""'
        return (
            f'{{"num":{i + 1},"name":"{prefix}{title} ({year})","title":"{title}","year":"{year}",'
            f'"stream_type":"movie","stream_id":{_num_or_text(ident, i % 29 == 3)},'
            f'"stream_icon":"{"" if i % 11 == 4 else _img_json("movie", ident)}",'
            f'"rating":{_rating_json(i, rating)},"rating_5based":{round(rating / 2, 1)},'
            f'"added":"{added}","is_adult":0,'
            f'"category_id":"{VOD_CAT_BASE + cat + 1}","category_ids":[{VOD_CAT_BASE + cat + 1}],'
            f'"container_extension":"mkv","custom_sid":{custom_sid},'
            f'"direct_source":"","plot":"{J_PLOTS[lang][p]}","cast":"{J_CASTS[c]}",'
            f'"director":"{J_PEOPLE[d]}","genre":"{J_GENRES[g]}","release_date":"{release}",'
            f'"youtube_trailer":"{trailer}","tmdb":"{tmdb}"}}'
        )

    def movie_item(self, i: int) -> dict:
        return json.loads(self.movie_json(i))

    def vod_info(self, ident: int):
        i = self.movie_index(ident)
        if i is None:
            return None
        c = self._movie_core(i)
        item = self.movie_item(i)
        poster = self._img("movie", self.movie_id(i))
        backdrops = [self._img("backdrop", f"m{self.movie_id(i)}-{k}") for k in range(1 + i % 3)]
        video = [] if i % 8 == 7 else {
            "index": 0, "codec_name": "h264", "codec_long_name": "H.264 / AVC / MPEG-4 AVC",
            "profile": "Constrained Baseline", "codec_type": "video", "codec_time_base": "1/50",
            "codec_tag_string": "[0][0][0][0]", "codec_tag": "0x0000", "width": 1280, "height": 720,
            "coded_width": 1280, "coded_height": 720, "has_b_frames": 0,
            "sample_aspect_ratio": "1:1", "display_aspect_ratio": "16:9", "pix_fmt": "yuv420p",
            "level": 31, "color_range": "tv", "color_space": "bt709", "color_transfer": "bt709",
            "color_primaries": "bt709", "chroma_location": "left", "refs": 1, "is_avc": "true",
            "nal_length_size": "4", "r_frame_rate": "25/1", "avg_frame_rate": "25/1",
            "time_base": "1/1000", "start_pts": 0, "start_time": "0.000000",
            "duration_ts": MEDIA_SECONDS * 1000, "duration": f"{MEDIA_SECONDS}.000000",
            "bit_rate": "1500000", "bits_per_raw_sample": "8", "nb_frames": str(MEDIA_SECONDS * 25),
            "tags": {"language": "eng", "handler_name": "VideoHandler"},
        }
        audio = [] if i % 8 == 7 else {
            "index": 1, "codec_name": "aac", "codec_type": "audio", "sample_rate": "48000",
            "channels": 2, "channel_layout": "stereo", "tags": {"language": "eng", "title": "English"},
        }
        info = {
            "kinopoisk_url": "",
            "tmdb_id": item["tmdb"] if i % 10 else "",
            "name": c["title"],
            "o_name": c["title"],
            "cover_big": poster,
            "movie_image": poster if i % 11 != 4 else "",
            "releasedate": c["release"],
            "episode_run_time": MEDIA_SECONDS // 60,
            "youtube_trailer": c["trailer"],
            "director": c["director"],
            "actors": c["cast"],
            "cast": c["cast"],
            "description": c["plot"],
            "plot": c["plot"],
            "age": "",
            "mpaa_rating": "",
            "rating_count_kinopoisk": 0,
            "country": {"en": "United Kingdom", "fr": "France", "tr": "Türkiye", "es": "España"}[c["lang"]],
            "genre": c["genre"],
            "backdrop_path": backdrops if i % 5 != 2 else [],
            "duration_secs": MEDIA_SECONDS,
            "duration": _fmt_duration(MEDIA_SECONDS),
            "video": video,
            "audio": audio,
            "bitrate": 1597,
            "rating": item["rating"] if item["rating"] != "" else "0",
        }
        movie_data = {
            "stream_id": item["stream_id"],
            "name": item["name"],
            "title": c["title"],
            "year": item["year"],
            "added": item["added"],
            "category_id": item["category_id"],
            "category_ids": item["category_ids"],
            "container_extension": "mkv",
            "custom_sid": item["custom_sid"],
            "direct_source": "",
        }
        return {"info": info, "movie_data": movie_data}

    # ---------------- series ----------------

    def _season_layout(self, i: int) -> list:
        """Episode count of each season of series i (at most 6 seasons of 16)."""
        rng = self._rng("series-layout", i)
        return [rng.randint(3, 12) for _ in range(rng.randint(1, 4 if i % 9 else 6))]

    def _series_draw(self, i: int):
        v = _bits(f"{self.seed}:series:{i}")
        v, cat = divmod(v, self.n_series_cats)
        lang = SERIES_THEMES[cat % len(SERIES_THEMES)][1]
        v, t = divmod(v, len(TITLES[lang]))
        v, year = divmod(v, 35)
        v, r10 = divmod(v, 46)
        v, g = divmod(v, len(GENRE_SETS))
        v, p = divmod(v, len(PLOTS[lang]))
        v, c = divmod(v, len(CASTS))
        v, d = divmod(v, len(PEOPLE))
        v, month = divmod(v, 12)
        v, day = divmod(v, 28)
        v, modified = divmod(v, 4 * 365 * 86400)
        v, trailer = _trailer_draw(v)
        v, run = divmod(v, len(RUN_TIMES))
        return (cat, lang, t, 1990 + year, (50 + r10) / 10, g, p, c, d,
                f"{1990 + year}-{month + 1:02d}-{day + 1:02d}", ADDED_BASE + modified, trailer,
                RUN_TIMES[run])

    def _series_core(self, i: int) -> dict:
        cat, lang, t, year, rating, g, p, c, d, release, modified, trailer, run = self._series_draw(i)
        return {"cat": cat, "lang": lang, "title": TITLES[lang][t], "year": year, "rating": rating,
                "genre": GENRE_SETS[g], "plot": PLOTS[lang][p], "cast": CASTS[c],
                "director": PEOPLE[d], "release": release, "modified": modified,
                "trailer": trailer, "run_time": run}

    def series_json(self, i: int) -> str:
        cat, lang, t, year, rating, g, p, c, d, release, modified, trailer, run = self._series_draw(i)
        ident = self.series_id(i)
        title = J_TITLES[lang][t]
        backdrops = ",".join(f'"{_img_json("backdrop", f"s{ident}-{k}")}"' for k in range(i % 3))
        run_time = str(run) if i % 4 == 1 else f'"{run}"'
        return (
            f'{{"num":{i + 1},"name":"{title} ({year})","title":"{title}","year":"{year}",'
            f'"stream_type":"series","series_id":{_num_or_text(ident, i % 29 == 3)},'
            f'"cover":"{"" if i % 11 == 4 else _img_json("series", ident)}",'
            f'"plot":"{J_PLOTS[lang][p]}","cast":"{J_CASTS[c]}","director":"{J_PEOPLE[d]}",'
            f'"genre":"{J_GENRES[g]}","release_date":"{release}","releaseDate":"{release}",'
            f'"last_modified":"{modified}","rating":{_rating_json(i, rating)},'
            f'"rating_5based":{round(rating / 2, 1)},"backdrop_path":[{backdrops}],'
            f'"youtube_trailer":"{trailer}",'
            f'"episode_run_time":{run_time},'
            f'"category_id":"{SERIES_CAT_BASE + cat + 1}","category_ids":[{SERIES_CAT_BASE + cat + 1}]}}'
        )

    def series_item(self, i: int) -> dict:
        return json.loads(self.series_json(i))

    def series_info(self, ident: int):
        i = self.series_index(ident)
        if i is None:
            return None
        c = self._series_core(i)
        item = self.series_item(i)
        layout = self._season_layout(i)
        cover = self._img("series", self.series_id(i))
        rng = self._rng("series-episodes", i)
        seasons, episodes = [], {}
        for s, count in enumerate(layout, start=1):
            air = f"{c['year'] + s - 1}-{rng.randint(1, 12):02d}-{rng.randint(1, 28):02d}"
            seasons.append({
                "air_date": air, "episode_count": count, "id": 10000 * (i % 1000) + s,
                "name": f"Season {s}" if c["lang"] == "en" else f"Saison {s}" if c["lang"] == "fr"
                else f"Sezon {s}" if c["lang"] == "tr" else f"Temporada {s}",
                "overview": "" if s % 2 == 0 else _plot(rng, c["lang"]),
                "season_number": s, "vote_average": round(rng.uniform(5, 9), 1),
                "cover": cover, "cover_big": cover,
            })
            listing = []
            for e in range(1, count + 1):
                eid = self.episode_id(i, s, e)
                ep_title = _title(rng, c["lang"])
                info = [] if (i + s + e) % 13 == 0 else {
                    "tmdb_id": rng.randint(10000, 9999999),
                    "releasedate": air,
                    "plot": _plot(rng, c["lang"]),
                    "duration_secs": MEDIA_SECONDS,
                    "duration": _fmt_duration(MEDIA_SECONDS),
                    "movie_image": self._img("episode", eid),
                    "bitrate": 1597,
                    "rating": round(rng.uniform(5, 9.5), 1),
                    "season": str(s),
                    "name": ep_title,
                }
                if isinstance(info, dict) and e % 5 == 4:
                    del info["plot"]
                listing.append({
                    "id": str(eid),
                    "episode_num": e,
                    "title": f"{c['title']} - S{s:02d}E{e:02d} - {ep_title}",
                    "container_extension": "mkv",
                    "info": info,
                    "custom_sid": None if e % 3 == 0 else "",
                    "added": str(c["modified"] - 86400 * (count - e)),
                    "season": s,
                    "direct_source": "",
                })
            episodes[str(s)] = listing
        info = {
            "name": item["name"],
            "cover": cover,
            "plot": c["plot"],
            "cast": c["cast"],
            "director": c["director"],
            "genre": c["genre"],
            "releaseDate": c["release"],
            "last_modified": item["last_modified"],
            "rating": item["rating"] if item["rating"] != "" else "0",
            "rating_5based": item["rating_5based"],
            "backdrop_path": item["backdrop_path"],
            "youtube_trailer": c["trailer"],
            "episode_run_time": item["episode_run_time"],
            "category_id": item["category_id"],
            "category_ids": item["category_ids"],
        }
        return {"seasons": [] if i % 10 == 7 else seasons, "info": info, "episodes": episodes}

    # ---------------- programme guide ----------------

    def short_epg(self, ident: int, limit: int, now: float) -> dict:
        """Consecutive half-hour programmes, the first one running at `now`."""
        i = self.live_index(ident)
        if i is None:
            return {"epg_listings": []}
        item = self.live_item(i)
        if item["epg_channel_id"] is None:
            return {"epg_listings": []}
        lang = "" if i % 6 == 0 else item["epg_channel_id"].rsplit(".", 1)[1]
        first = int(now) // EPG_SLOT * EPG_SLOT
        listings = []
        for k in range(max(0, limit)):
            start = first + k * EPG_SLOT
            stop = start + EPG_SLOT
            rng = self._rng("epg", f"{ident}:{start}")
            listings.append({
                "id": str(start // EPG_SLOT % 10_000_000 * 1000 + ident % 1000),
                "epg_id": str(1 + i % 3),
                "title": _b64(rng.choice(EPG_TITLES)),
                "lang": lang,
                "start": self._local(start),
                "end": self._local(stop),
                "description": _b64(rng.choice(EPG_DESCRIPTIONS)),
                "channel_id": item["epg_channel_id"],
                "start_timestamp": str(start),
                "stop_timestamp": str(stop),
            })
        return {"epg_listings": listings}

    def simple_data_table(self, ident: int, now: float) -> dict:
        """The whole guide of a channel: half-hour programmes from its archive depth (one day
        for a channel without archive) back to six hours ahead. `has_archive` is 1 for the
        programmes that ended within the archive depth of an archive channel; `now_playing`
        is 1 for the one running at `now`."""
        i = self.live_index(ident)
        if i is None:
            return {"epg_listings": []}
        item = self.live_item(i)
        if item["epg_channel_id"] is None:
            return {"epg_listings": []}
        archive = str(item["tv_archive"]) == "1"
        days = int(item["tv_archive_duration"]) if archive else 1
        current = int(now) // EPG_SLOT * EPG_SLOT
        oldest = current - days * 86400
        listings = []
        for start in range(oldest, current + 6 * 3600, EPG_SLOT):
            stop = start + EPG_SLOT
            rng = self._rng("epg", f"{ident}:{start}")
            listings.append({
                "id": str(start // EPG_SLOT % 10_000_000 * 1000 + ident % 1000),
                "epg_id": str(1 + i % 3),
                "title": _b64(rng.choice(EPG_TITLES)),
                "lang": "" if i % 6 == 0 else item["epg_channel_id"].rsplit(".", 1)[1],
                "start": self._local(start),
                "end": self._local(stop),
                "description": _b64(rng.choice(EPG_DESCRIPTIONS)),
                "channel_id": item["epg_channel_id"],
                "start_timestamp": str(start),
                "stop_timestamp": str(stop),
                "now_playing": 1 if start <= now < stop else 0,
                "has_archive": 1 if archive and stop <= now else 0,
            })
        return {"epg_listings": listings}

    def _local(self, ts: int) -> str:
        return datetime.fromtimestamp(ts, self.tz or timezone.utc).strftime("%Y-%m-%d %H:%M:%S")

    # ---------------- cached list bodies ----------------

    def encode(self, value, ascii_escapes: bool = False) -> bytes:
        """Raw answer text of a decoded value, picture addresses included."""
        return self._fix_port(dumps(value, ascii_escapes))

    def _fix_port(self, body: bytes) -> bytes:
        return body.replace(PORT_MARK.encode("ascii"), b"127.0.0.1:" + self.port_bytes)

    def list_body(self, action: str) -> bytes:
        """The raw answer of a list action, built once and kept."""
        body = self._lists.get(action)
        if body is not None:
            return body
        with self._locks[action]:
            body = self._lists.get(action)
            if body is None:
                started = time.monotonic()
                raw, source = self._cached(action)
                body = self._fix_port(raw)
                self.timings[action] = time.monotonic() - started
                self._lists[action] = body
                self.log(f"{source} {action}: {len(body)} bytes in {self.timings[action]:.2f} s")
        return body

    def _cached(self, action: str):
        """Big bodies are kept on disk between runs, keyed by everything
        that shapes them (this file's text included)."""
        count = {"get_live_streams": self.n_live, "get_vod_streams": self.n_movie,
                 "get_series": self.n_series}.get(action, 0)
        if self.cache_dir is None or count < DISK_CACHE_MIN_ITEMS:
            return self._build(action), "built"
        key = hashlib.sha256(_SOURCE_DIGEST + repr(
            (self.seed, self.n_live, self.n_movie, self.n_series, action)).encode()).hexdigest()[:24]
        folder = os.path.join(self.cache_dir, "catalogue")
        path = os.path.join(folder, f"{action}-{key}.json")
        try:
            with open(path, "rb") as f:
                return f.read(), "loaded"
        except OSError:
            pass
        raw = self._build(action)
        try:
            os.makedirs(folder, exist_ok=True)
            tmp = f"{path}.{os.getpid()}.tmp"
            with open(tmp, "wb") as f:
                f.write(raw)
            os.replace(tmp, path)
            _prune(folder, keep=DISK_CACHE_KEEP)
        except OSError as exc:
            self.log(f"could not keep {action} on disk: {exc}")
        return raw, "built"

    def _build(self, action: str) -> bytes:
        if action == "get_live_categories":
            return dumps(self._categories(LIVE_THEMES, self.n_live_cats, LIVE_CAT_BASE))
        if action == "get_vod_categories":
            return dumps(self._categories(VOD_THEMES, self.n_vod_cats, VOD_CAT_BASE))
        if action == "get_series_categories":
            return dumps(self._categories(SERIES_THEMES, self.n_series_cats, SERIES_CAT_BASE))
        make, count = {
            "get_live_streams": (self.live_json, self.n_live),
            "get_vod_streams": (self.movie_json, self.n_movie),
            "get_series": (self.series_json, self.n_series),
        }[action]
        # Every 13th item is written with \uXXXX escapes, the others in raw UTF-8.
        parts = [make(i) if i % 13 != 7 else _ascii_escaped(make(i)) for i in range(count)]
        return ("[" + ",".join(parts) + "]").encode("utf-8")


def _ascii_escaped(item_json: str) -> str:
    return json.dumps(json.loads(item_json), separators=(",", ":")).replace("/", "\\/")


def _prune(folder: str, keep: int):
    entries = sorted((e for e in os.scandir(folder) if e.name.endswith(".json")),
                     key=lambda e: e.stat().st_mtime, reverse=True)
    for entry in entries[keep:]:
        try:
            os.unlink(entry.path)
        except OSError:
            pass


with open(__file__, "rb") as _f:
    _SOURCE_DIGEST = hashlib.sha256(_f.read()).digest()
