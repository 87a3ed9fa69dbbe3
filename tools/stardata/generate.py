#!/usr/bin/env python3
"""Builds every stored star table, the catalogue constants header and the
world-map picture from the public catalogues unpacked by fetch.sh.

Usage: generate.py INPUT_DIR OUTPUT_TABLE_DIR HEADER_PATH

Everything is deterministic: no dictionaries are iterated in an order that
depends on hashing, no time stamps are written, and every tie in a sort is
broken on a stable key, so a second run gives byte-identical files.
"""

import glob
import json
import math
import os
import re
import struct
import sys
import unicodedata

MAS_TO_RAD = 1.0 / (1000.0 * 206264.806247096)
DEG = math.pi / 180.0
FIRST_STAR = 12                      # entries 0..11 are the solar-system bodies
MAG_LIMIT = 9999                     # magnitudes below 10.000, times 1000
TIER_MAG_ENDS = (6999, 7999, 8999, 9999)
LIMIT_MAGS = (3500, 4000, 5000, 6000, 7000, 8000, 9000, 10000)
FLAMSTEED_MAX = 140                  # larger numbers in the sources are not Flamsteed's
NAME_INDEX_LAST = 1978               # names of stars above this go to the overflow pairs
DESIG_INDEX_LAST = 6000              # designations of stars from this go to the overflow
HIP_INDEX_LAST = 120416              # last number of the Hipparcos catalogue

# IAU constellations, numbered 1..88 in the alphabetical order of their Latin names.
CONSTELLATIONS = [
    ("And", "Andromeda"), ("Ant", "Antlia"), ("Aps", "Apus"), ("Aqr", "Aquarius"),
    ("Aql", "Aquila"), ("Ara", "Ara"), ("Ari", "Aries"), ("Aur", "Auriga"),
    ("Boo", "Bo\u00f6tes"), ("Cae", "Caelum"), ("Cam", "Camelopardalis"), ("Cnc", "Cancer"),
    ("CVn", "Canes Venatici"), ("CMa", "Canis Major"), ("CMi", "Canis Minor"),
    ("Cap", "Capricornus"), ("Car", "Carina"), ("Cas", "Cassiopeia"), ("Cen", "Centaurus"),
    ("Cep", "Cepheus"), ("Cet", "Cetus"), ("Cha", "Chamaeleon"), ("Cir", "Circinus"),
    ("Col", "Columba"), ("Com", "Coma Berenices"), ("CrA", "Corona Australis"),
    ("CrB", "Corona Borealis"), ("Crv", "Corvus"), ("Crt", "Crater"), ("Cru", "Crux"),
    ("Cyg", "Cygnus"), ("Del", "Delphinus"), ("Dor", "Dorado"), ("Dra", "Draco"),
    ("Equ", "Equuleus"), ("Eri", "Eridanus"), ("For", "Fornax"), ("Gem", "Gemini"),
    ("Gru", "Grus"), ("Her", "Hercules"), ("Hor", "Horologium"), ("Hya", "Hydra"),
    ("Hyi", "Hydrus"), ("Ind", "Indus"), ("Lac", "Lacerta"), ("Leo", "Leo"),
    ("LMi", "Leo Minor"), ("Lep", "Lepus"), ("Lib", "Libra"), ("Lup", "Lupus"),
    ("Lyn", "Lynx"), ("Lyr", "Lyra"), ("Men", "Mensa"), ("Mic", "Microscopium"),
    ("Mon", "Monoceros"), ("Mus", "Musca"), ("Nor", "Norma"), ("Oct", "Octans"),
    ("Oph", "Ophiuchus"), ("Ori", "Orion"), ("Pav", "Pavo"), ("Peg", "Pegasus"),
    ("Per", "Perseus"), ("Phe", "Phoenix"), ("Pic", "Pictor"), ("Psc", "Pisces"),
    ("PsA", "Piscis Austrinus"), ("Pup", "Puppis"), ("Pyx", "Pyxis"), ("Ret", "Reticulum"),
    ("Sge", "Sagitta"), ("Sgr", "Sagittarius"), ("Sco", "Scorpius"), ("Scl", "Sculptor"),
    ("Sct", "Scutum"), ("Ser", "Serpens"), ("Sex", "Sextans"), ("Tau", "Taurus"),
    ("Tel", "Telescopium"), ("Tri", "Triangulum"), ("TrA", "Triangulum Australe"),
    ("Tuc", "Tucana"), ("UMa", "Ursa Major"), ("UMi", "Ursa Minor"), ("Vel", "Vela"),
    ("Vir", "Virgo"), ("Vol", "Volans"), ("Vul", "Vulpecula"),
]
CON_NUMBER = {abbr.upper(): i + 1 for i, (abbr, _) in enumerate(CONSTELLATIONS)}

# Greek letters as coded by the Latin key that gives them in the Symbol font,
# in alphabetical Greek order (the order of a constellation's Bayer list).
GREEK = [("\u03b1", "a"), ("\u03b2", "b"), ("\u03b3", "g"), ("\u03b4", "d"), ("\u03b5", "e"),
         ("\u03b6", "z"), ("\u03b7", "h"), ("\u03b8", "q"), ("\u03b9", "i"), ("\u03ba", "k"),
         ("\u03bb", "l"), ("\u03bc", "m"), ("\u03bd", "n"), ("\u03be", "x"), ("\u03bf", "o"),
         ("\u03c0", "p"), ("\u03c1", "r"), ("\u03c3", "s"), ("\u03c4", "t"), ("\u03c5", "u"),
         ("\u03c6", "f"), ("\u03c7", "c"), ("\u03c8", "y"), ("\u03c9", "w")]
GREEK_CODE = dict(GREEK)
GREEK_RANK = {code: i for i, (_, code) in enumerate(GREEK)}

# The 58 navigational stars: name as the almanac prints it, main name, Hipparcos
# number. Written by hand because several of these names are ambiguous in the
# sources (Gienah, Markab, Alnair, Menkar, Sabik, Suhail ...).
NAV_STARS = [
    ("Acamar", "Acamar", 13847), ("Achernar", "Achernar", 7588), ("Acrux", "Acrux", 60718),
    ("Adhara", "Adhara", 33579), ("Aldebaran", "Aldebaran", 21421), ("Alioth", "Alioth", 62956),
    ("Alkaid", "Alkaid", 67301), ("Alnair", "Alnair", 109268), ("Alnilam", "Alnilam", 26311),
    ("Alphard", "Alphard", 46390), ("Alphecca", "Alphecca", 76267),
    ("Alpheratz", "Alpheratz", 677), ("Altair", "Altair", 97649), ("Ankaa", "Ankaa", 2081),
    ("Antares", "Antares", 80763), ("Arcturus", "Arcturus", 69673), ("Atria", "Atria", 82273),
    ("Avior", "Avior", 41037), ("Bellatrix", "Bellatrix", 25336),
    ("Betelgeuse", "Betelgeuse", 27989), ("Canopus", "Canopus", 30438),
    ("Capella", "Capella", 24608), ("Deneb", "Deneb", 102098), ("Denebola", "Denebola", 57632),
    ("Diphda", "Diphda", 3419), ("Dubhe", "Dubhe", 54061), ("Elnath", "Elnath", 25428),
    ("Eltanin", "Eltanin", 87833), ("Enif", "Enif", 107315), ("Fomalhaut", "Fomalhaut", 113368),
    ("Gacrux", "Gacrux", 61084), ("Gienah", "Gienah", 59803), ("Hadar", "Hadar", 68702),
    ("Hamal", "Hamal", 9884), ("Kaus Aust.", "Kaus Australis", 90185),
    ("Kochab", "Kochab", 72607), ("Markab", "Markab", 113963), ("Menkar", "Menkar", 14135),
    ("Menkent", "Menkent", 68933), ("Miaplacidus", "Miaplacidus", 45238),
    ("Mirfak", "Mirfak", 15863), ("Nunki", "Nunki", 92855), ("Peacock", "Peacock", 100751),
    ("Polaris", "Polaris", 11767), ("Pollux", "Pollux", 37826), ("Procyon", "Procyon", 37279),
    ("Rasalhague", "Rasalhague", 86032), ("Regulus", "Regulus", 49669),
    ("Rigel", "Rigel", 24436), ("Rigil Kent", "Rigil Kent", 71683), ("Sabik", "Sabik", 84012),
    ("Schedar", "Schedar", 3179), ("Shaula", "Shaula", 85927), ("Sirius", "Sirius", 32349),
    ("Spica", "Spica", 65474), ("Suhail", "Suhail", 44816), ("Vega", "Vega", 91262),
    ("Zuben'ubi", "Zubenelgenubi", 72622),
]

# Stars the program refers to by number, found here by their identity.
SPECIAL_STARS = [
    # constant name, catalogue ("HIP"/"TYC"), identity, what it is
    ("Star_Sirius", "HIP", 32349, "Sirius, alpha Canis Majoris, the brightest star"),
    ("Star_Canopus", "HIP", 30438, "Canopus, alpha Carinae"),
    ("Star_Polaris", "HIP", 11767, "Polaris, alpha Ursae Minoris"),
    ("Star_Acamar", "HIP", 13847, "Acamar, theta Eridani, the faintest navigational star"),
    ("Star_Betelgeuse", "HIP", 27989, "Betelgeuse, alpha Orionis, a variable star"),
    ("Star_Barnards", "HIP", 87937, "Barnard's Star, the largest proper motion"),
    ("Star_Alpha_CMi", "HIP", 37279, "Procyon, alpha Canis Minoris"),
    ("Star_Beta_CMi", "HIP", 36188, "Gomeisa, beta Canis Minoris"),
    ("Star_Alpha_Hya", "HIP", 46390, "Alphard, alpha Hydrae"),
    ("Star_Upsilon1_Hya", "HIP", 48356, "upsilon-1 Hydrae"),
    ("Star_Lambda_Hya", "HIP", 49841, "lambda Hydrae"),
    ("Star_27_Sex", "HIP", 51135, "27 Sextantis"),
]


# Twelve segments the atlas adds to draw the fainter stars of Canis Minor, as
# Hipparcos pairs: 11 CMi, gamma, epsilon, zeta, eta, delta-1, delta-2 CMi and
# five unlettered stars of the figure.
GUIDE_EXTRA_HIP = [
    (37921, 38712), (38712, 39213), (39213, 39311), (38373, 39213),
    (39213, 36723), (36723, 36641), (36723, 36265), (36265, 35509),
    (35509, 35120), (35120, 36041), (36041, 36284), (36284, 38712),
]


def fail(msg):
    sys.stderr.write("generate.py: " + msg + "\n")
    sys.exit(1)


def dec3(s):
    """A fixed-point field with three decimals as an exact integer times 1000."""
    s = s.strip()
    neg = s.startswith("-")
    if neg:
        s = s[1:]
    whole, _, frac = s.partition(".")
    v = int(whole or "0") * 1000 + int((frac + "000")[:3])
    return -v if neg else v


# ---------------------------------------------------------------- Tycho-2

class Star:
    __slots__ = ("ra", "dec", "pmra", "pmdec", "mag", "tyc", "hip", "ccdm", "hd",
                 "index", "varflag", "nameflag", "pm_epoch", "obs")

    def __init__(self, ra, dec, pmra, pmdec, mag, tyc, hip, ccdm):
        self.ra, self.dec, self.pmra, self.pmdec = ra, dec, pmra, pmdec
        self.mag, self.tyc, self.hip, self.ccdm = mag, tyc, hip, ccdm
        self.hd = 0
        self.index = 0
        self.varflag = 32
        self.nameflag = 0
        # Epoch of the position while no source has given a motion (the
        # position is then carried to 2000.0 once one does); None when the
        # star has its motion.
        self.pm_epoch = None
        # The star's own measured place: (RA, Dec, epoch of RA, epoch of Dec).
        # Tycho-2's observed position for main entries, the Hipparcos or
        # Tycho-1 position at 1991.25 for supplement entries.
        self.obs = None

    def take_motion(self, pm_ra_cosdec_mas, pm_dec_mas):
        """Gives the star a motion and carries its measured place along it to 2000.0."""
        ra, dec, ep_ra, ep_dec = self.obs
        self.pmra = rate_of_ra(pm_ra_cosdec_mas, dec)
        self.pmdec = pm_dec_mas * MAS_TO_RAD
        self.ra = (ra + math.degrees(self.pmra) * (2000.0 - ep_ra)) % 360.0
        self.dec = dec + math.degrees(self.pmdec) * (2000.0 - ep_dec)
        self.pm_epoch = None


def rate_of_ra(pm_ra_cosdec_mas, dec_deg):
    """Proper motion in RA as the rate of RA itself, radians per year."""
    return pm_ra_cosdec_mas * MAS_TO_RAD / math.cos(dec_deg * DEG)


def read_tycho(tdir):
    stars = []
    main_ids = set()
    for fn in sorted(glob.glob(os.path.join(tdir, "tyc2.dat.*"))):
        with open(fn, "rb") as f:
            for raw in f:
                line = raw.decode("ascii")
                tyc = (int(line[0:4]), int(line[5:10]), int(line[11:12]))
                main_ids.add(tyc)
                vt = line[123:129].strip()
                if not vt:
                    continue
                mag = dec3(vt)
                if mag > MAG_LIMIT:
                    continue
                hip = int(line[142:148]) if line[142:148].strip() else 0
                obs = (float(line[152:164]), float(line[165:177]),
                       1990.0 + float(line[178:182]), 1990.0 + float(line[183:187]))
                pa, pd = line[41:48].strip(), line[49:56].strip()
                if line[13] == "X" or not (pa and pd):
                    # No mean motion: the observed Tycho-2 position, at its own
                    # epoch, until a source gives the motion.
                    star = Star(obs[0], obs[1], 0.0, 0.0, mag, tyc, hip, line[148:151].strip())
                    star.pm_epoch = (obs[2] + obs[3]) / 2.0
                else:
                    ra, dec = float(line[15:27]), float(line[28:40])
                    star = Star(ra, dec, rate_of_ra(float(pa), dec), float(pd) * MAS_TO_RAD,
                                mag, tyc, hip, line[148:151].strip())
                star.obs = obs
                stars.append(star)
    n_main = len(stars)
    dropped = 0
    with open(os.path.join(tdir, "suppl_1.dat"), "rb") as f:
        for raw in f:
            line = raw.decode("ascii")
            tyc = (int(line[0:4]), int(line[5:10]), int(line[11:12]))
            if tyc in main_ids:
                dropped += 1            # keep TYC numbers unique
                continue
            vt = line[96:102].strip()   # VT, or Hp where the flag says so
            if not vt:
                continue
            mag = dec3(vt)
            if mag > MAG_LIMIT:
                continue
            hip = int(line[115:121]) if line[115:121].strip() else 0
            ra, dec = float(line[15:27]), float(line[28:40])
            star = Star(ra, dec, 0.0, 0.0, mag, tyc, hip, line[121:122].strip())
            star.obs = (ra, dec, 1991.25, 1991.25)
            pa, pd = line[41:48].strip(), line[49:56].strip()
            if pa and pd:
                star.take_motion(float(pa), float(pd))
            else:
                star.pm_epoch = 1991.25
            stars.append(star)
    stats = {"main": n_main, "suppl": len(stars) - n_main, "suppl_dup": dropped}
    sort_and_number(stars)
    return stars, stats


def sort_and_number(stars):
    """Brightest first; equal magnitudes in Tycho order."""
    stars.sort(key=lambda s: (s.mag, s.tyc))
    for i, s in enumerate(stars):
        s.index = FIRST_STAR + i


# ---------------------------------------------------------------- motions

# Stars moving faster than this (mas a year) take the Hipparcos motion even
# where Tycho-2 gives its own: Tycho-2's motion is a mean over a century of
# plates, and for the nearest fast stars (perspective acceleration, orbital
# motion) or a wrongly joined plate series it misses today's place by
# arc seconds, where the Hipparcos motion from the epoch 1991.25 does not.
FAST_MOTION = 1000.0


def read_hipparcos_motions(x):
    """HIP -> (mu_alpha* , mu_delta) in mas a year, from Stellarium's Hipparcos extract."""
    out = {}
    path = os.path.join(x, "stellarium-data/usr/share/stellarium/stars/default/hip_pm.dat")
    with open(path, encoding="ascii") as f:
        for line in f:
            p = line.split()
            if len(p) == 3 and not line.startswith("#"):
                out[int(p[0])] = (float(p[1]), float(p[2]))
    return out


def fill_motions(stars, hip_pm):
    """Motions by Hipparcos number: for entries without one, and for the fast stars."""
    primary = {}
    for s in stars:                        # brightest entry of each HIP number
        if s.hip and s.hip not in primary:
            primary[s.hip] = s
    filled = fast = 0
    for s in stars:
        pm = hip_pm.get(s.hip) if s.hip else None
        if pm is None:
            continue
        if s.pm_epoch is not None:
            # Any component of a Hipparcos system moves with the system.
            s.take_motion(*pm)
            filled += 1
        elif primary[s.hip] is s and math.hypot(*pm) > FAST_MOTION:
            s.take_motion(*pm)
            fast += 1
    return {"pm_hip": filled, "pm_fast": fast}


def check_fast_stars(stars, hip_pm, count=100, epoch=2026.0, limit=2.0):
    """The fastest stars' places at the epoch against their measured place moved
    by their Hipparcos motion; fails beyond the limit (arc seconds)."""
    seen, fastest = set(), []
    for s in sorted((s for s in stars if s.hip in hip_pm), key=lambda s: (-math.hypot(*hip_pm[s.hip]), s.index)):
        if s.hip not in seen:
            seen.add(s.hip)
            fastest.append(s)
    worst = 0.0
    for s in fastest[:count]:
        pa, pd = hip_pm[s.hip]
        ra, dec, ep_ra, ep_dec = s.obs
        ref_dec = dec + pd / 3.6e6 * (epoch - ep_dec)
        ref_ra = ra + rate_of_ra(pa, dec) * (epoch - ep_ra) / DEG
        t = epoch - 2000.0
        d_ra = ((s.ra + math.degrees(s.pmra) * t - ref_ra + 180.0) % 360.0 - 180.0) * math.cos(ref_dec * DEG)
        d_dec = s.dec + math.degrees(s.pmdec) * t - ref_dec
        off = math.hypot(d_ra, d_dec) * 3600.0
        worst = max(worst, off)
        if off > limit:
            fail("HIP %d lies %.1f arc seconds from its place of %.1f" % (s.hip, off, epoch))
    return worst


# ---------------------------------------------------------------- HD numbers

def read_kstars(path):
    """(ra_deg, dec_deg, hd, pm_ra_cosdec_mas, pm_dec_mas) of every record with an HD number."""
    with open(path, "rb") as f:
        data = f.read()
    if data[124:126] != b"SK":
        fail("unexpected byte order mark in " + path)
    nfields = struct.unpack_from("<H", data, 127)[0]
    off = 129 + 16 * nfields
    ntrix = struct.unpack_from("<I", data, off)[0]
    off += 4
    total = 0
    for t in range(ntrix):
        _, _, n = struct.unpack_from("<III", data, off + 12 * t)
        total += n
    first = struct.unpack_from("<III", data, off)[1]   # offset of the first trixel's records
    out = []
    for rec in struct.iter_unpack("<iiiiiihh2sBB", data[first:first + 32 * total]):
        if rec[5] > 0:
            out.append((rec[0] / 1e6 * 15.0, rec[1] / 1e5, rec[5], rec[2] / 10.0, rec[3] / 10.0))
    return out


def read_hd_cross_ids(x):
    """(HIP, component) -> HD from the Hipparcos cross-identifications: Stellarium's
    cross-id.dat (HIP, component, SAO, HD, HR), then d3-celestial's star list
    for the numbers that file lacks. (HIP, "") stands for the first component."""
    cross = {}
    with open(os.path.join(x, "stellarium-data/usr/share/stellarium/stars/default/cross-id.dat"),
              encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                continue
            p = line.rstrip("\n").split("\t")
            if len(p) >= 4 and p[0].strip() and p[3].strip():
                hip, comp, hd = int(p[0]), p[1].strip(), int(p[3])
                cross.setdefault((hip, comp), hd)
                cross.setdefault((hip, ""), hd)
    with open(os.path.join(x, "d3-celestial/package/data/starnames.json"), encoding="utf-8") as f:
        d3 = json.load(f)
    for key in sorted(d3, key=int):
        m = re.fullmatch(r"HD\D*(\d+)", d3[key].get("hd", "").strip())
        if m:
            cross.setdefault((int(key), ""), int(m.group(1)))
    return cross


def assign_hd(stars, x):
    # First by catalogue number: an entry with a Hipparcos number takes the HD
    # number the cross-identifications give for its component, and the first
    # component's number when it is the brightest entry of its HIP number.
    cross = read_hd_cross_ids(x)
    primary = {}
    for s in stars:
        if s.hip and s.hip not in primary:
            primary[s.hip] = s
    by_hip = 0
    for s in stars:
        if not s.hip:
            continue
        hd = cross.get((s.hip, s.ccdm)) if len(s.ccdm) == 1 else None
        if hd is None and primary[s.hip] is s:
            hd = cross.get((s.hip, ""))
        if hd:
            s.hd = hd
            by_hip += 1
    taken = {s.hd for s in stars if s.hd}
    # Then by position, for the entries still without one, from KStars' star
    # files; an HD number the cross-identifications placed is never given to
    # a second entry by position.
    cell = 1.0 / 60.0                      # one arc minute
    grid = {}
    for s in stars:
        grid.setdefault((math.floor(s.dec / cell), math.floor(s.ra / cell)), []).append(s)
    tol = 3.0 / 3600.0
    files = [os.path.join(x, "kstars-data/usr/share/kstars/namedstars.dat"),
             os.path.join(x, "kstars-data/usr/share/kstars/unnamedstars.dat"),
             os.path.join(x, "kstars-data-extra-tycho2/usr/share/kstars/deepstars.dat")]
    ncols = math.floor(360.0 / cell)
    matched = 0
    pm_filled = 0
    for fn in files:
        for ra, dec, hd, kpa, kpd in read_kstars(fn):
            cosd = max(math.cos(dec * DEG), 1e-6)
            dr = min(int(tol / cosd / cell) + 1, ncols)
            di = math.floor(dec / cell)
            ri = math.floor(ra / cell)
            best, bestd = None, tol * tol
            for a in (di - 1, di, di + 1):
                for b in range(ri - dr, ri + dr + 1):
                    for s in grid.get((a, b % ncols), ()):
                        # KStars gives some positions at the Hipparcos epoch
                        # 1991.25 and some at 2000.0: take the nearer.
                        dra = (s.ra - ra + 180.0) % 360.0 - 180.0
                        d2 = (dra * cosd) ** 2 + (s.dec - dec) ** 2
                        dra -= math.degrees(s.pmra) * 8.75
                        ddec = s.dec - dec - math.degrees(s.pmdec) * 8.75
                        d2 = min(d2, (dra * cosd) ** 2 + ddec ** 2)
                        if d2 <= bestd and (best is None or d2 < bestd or s.index < best.index):
                            best, bestd = s, d2
            if best is not None and best.pm_epoch is not None and (kpa or kpd):
                # No source with a Hipparcos number gives this star's motion:
                # take the Hipparcos one of the KStars record.
                best.take_motion(kpa, kpd)
                pm_filled += 1
            if best is not None and best.hd == 0 and hd not in taken:
                best.hd = hd
                taken.add(hd)
                matched += 1
    return {"hd_crossid": by_hip, "hd_kstars": matched, "pm_filled": pm_filled}


def keep_hd_on_brightest(stars):
    """Each HD number stays on its brightest entry only (stars in catalogue order)."""
    seen = set()
    shared = 0
    for s in stars:
        if s.hd:
            if s.hd in seen:
                s.hd = 0
                shared += 1
            else:
                seen.add(s.hd)
    return shared


# ---------------------------------------------------------------- one entry per place

MERGE_RADIUS = 1.0                         # arc seconds


def merge_close_entries(stars):
    """Entries closer than MERGE_RADIUS at 2000.0 become one: the same star from
    two sources (Tycho-2 and its supplement, Hipparcos' suspected companions) or
    the components of a pair no eye or sextant splits, which Tycho-2 gives one
    photocentre position. The brightest entry stays, with the combined light of
    all; an entry that stays without an HIP or HD number takes the one of a
    merged entry (the first component's where the components have their own).
    Returns the entries kept and, for each Hipparcos number of an entry merged
    away, the entry that now stands for it."""
    cell = 2.0 * MERGE_RADIUS / 3600.0
    ncols = math.floor(360.0 / cell)
    grid = {}
    for s in stars:
        grid.setdefault((math.floor(s.dec / cell), math.floor(s.ra / cell)), []).append(s)
    parent = {s.index: s.index for s in stars}

    def root(i):
        while parent[i] != i:
            parent[i] = parent[parent[i]]
            i = parent[i]
        return i

    lim = MERGE_RADIUS / 3600.0
    for s in stars:
        cosd = max(math.cos(s.dec * DEG), 1e-6)
        dr = min(int(lim / cosd / cell) + 1, ncols)
        di, ri = math.floor(s.dec / cell), math.floor(s.ra / cell)
        for a in (di - 1, di, di + 1):
            for b in range(ri - dr, ri + dr + 1):
                for t in grid.get((a, b % ncols), ()):
                    if t.index <= s.index:
                        continue
                    dra = ((t.ra - s.ra + 180.0) % 360.0 - 180.0) * cosd
                    if dra * dra + (t.dec - s.dec) ** 2 < lim * lim:
                        ra_, rb = root(s.index), root(t.index)
                        if ra_ != rb:
                            parent[max(ra_, rb)] = min(ra_, rb)
    groups = {}
    for s in stars:                        # catalogue order: the brightest first
        groups.setdefault(root(s.index), []).append(s)
    kept, hip_alias = [], {}
    merged = merged_tier1 = 0
    for members in groups.values():
        top = members[0]
        kept.append(top)
        if len(members) == 1:
            continue
        merged += len(members) - 1
        if top.mag <= TIER_MAG_ENDS[0]:
            merged_tier1 += len(members) - 1
        flux = sum(10.0 ** (-0.4 * m.mag / 1000.0) for m in members)
        top.mag = int(math.floor(-2500.0 * math.log10(flux) + 0.5))
        by_component = sorted(members, key=lambda m: (m.ccdm[:1] or "~", m.mag, m.tyc))
        if not top.hip:
            top.hip = next((m.hip for m in by_component if m.hip), 0)
        if top.hip:
            # The first component's HD number among the entries of this HIP number.
            hds = [m.hd for m in by_component if m.hd and m.hip == top.hip]
            if hds:
                top.hd = hds[0]
        if not top.hd:
            top.hd = next((m.hd for m in by_component if m.hd), 0)
        if top.pm_epoch is not None:
            donor = next((m for m in members if m.pm_epoch is None), None)
            if donor is not None:
                top.take_motion(donor.pmra / MAS_TO_RAD * math.cos(donor.dec * DEG),
                                donor.pmdec / MAS_TO_RAD)
        for m in members[1:]:
            if m.hip and m.hip != top.hip:
                hip_alias.setdefault(m.hip, top)
    sort_and_number(kept)
    return kept, hip_alias, {"merged": merged, "merged_tier1": merged_tier1}


# ---------------------------------------------------------------- names

def w1252(name):
    """The name in Windows-1252, folding what that code page lacks; None if it can't."""
    name = name.replace(";", ",").strip()
    try:
        name.encode("cp1252")
        return name
    except UnicodeEncodeError:
        pass
    folded = "".join(c for c in unicodedata.normalize("NFKD", name)
                     if not unicodedata.combining(c))
    try:
        folded.encode("cp1252")
        return folded
    except UnicodeEncodeError:
        return None


# Names the sources attach to catalogue stars that are the names of something
# else: they go to no star.
NOT_STAR_NAMES = {
    "Becklin's Star": "the Becklin-Neugebauer object, an infrared source in the Orion Nebula",
    "Trapezium": "the cluster of theta-1 Orionis, not one of its stars",
}
# Stellarium's references whose names are no sure names of the star they land
# on: the Deep-Sky Name Index (nicknames, some of them of other objects: it
# calls Betelgeuse "Mirzam") and the Washington Double Star Catalog (names of
# double-star systems, which land on whichever component carries the system's
# Hipparcos number: it gives "Alcor" to Mizar).
WEAK_REFERENCES = {"22", "37"}
# The IAU Catalog of Star Names, which gives each name to one star only.
IAU_REFERENCE = "6"


def roman(n):
    out = ""
    for value, letters in ((10, "X"), (9, "IX"), (5, "V"), (4, "IV"), (1, "I")):
        while n >= value:
            out += letters
            n -= value
    return out


def read_names(x, hip_star, by_index):
    """Names by Hipparcos number. Returns (main name of each named star, every
    name of each named star); each name belongs to one star."""
    names = {}                             # star index -> list of names, source order
    # How firmly a source gives a star its name: 3 the navigators' name, 2 the
    # IAU's, 1 a star-name source, 0 only a weak reference or d3-celestial,
    # which cites none.
    claim = {}

    def add(s, raw, level):
        n = w1252(raw)
        if s is None or not n or n in NOT_STAR_NAMES:
            return
        lst = names.setdefault(s.index, [])
        if n.casefold() not in (m.casefold() for m in lst):
            lst.append(n)
        claim[(s.index, n)] = max(level, claim.get((s.index, n), 0))

    path = os.path.join(x, "stellarium-data/usr/share/stellarium/skycultures/western/star_names.fab")
    rx = re.compile(r'^\s*(\d+)\|_\("(.*)"\)\s*([\d,]*)')
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = rx.match(line)
            if m:
                refs = set(r for r in m.group(3).split(",") if r)
                level = 2 if IAU_REFERENCE in refs else 1 if refs - WEAK_REFERENCES else 0
                add(hip_star.get(int(m.group(1))), m.group(2), level)
    # Alternative names from d3-celestial (which cites no sources).
    with open(os.path.join(x, "d3-celestial/package/data/starnames.json"), encoding="utf-8") as f:
        d3 = json.load(f)
    for key in sorted(d3, key=int):
        add(hip_star.get(int(key)), d3[key].get("name", ""), 0)
    # The navigational stars carry the names a navigator knows them by, and
    # those names are theirs alone.
    main = {}
    for _, main_name, hip in NAV_STARS:
        s = hip_star.get(hip)
        if s is None:
            fail("navigational star HIP %d not in the catalogue" % hip)
        main[s.index] = main_name
        claim[(s.index, main_name)] = 3
        lst = names.setdefault(s.index, [])
        if main_name in lst:
            lst.remove(main_name)
        lst.insert(0, main_name)
    # A name several stars hold stays with the firmest claim: the navigators'
    # or the IAU's name with its one star, else the stars a star-name source
    # gives it to. Of those, a star that also holds a numbered form of the
    # name ("Al Sharasif I") drops the plain one; the stars still sharing it
    # are told apart by numbers in order of right ascension, as the sources
    # number such names.
    holders = {}
    for idx in sorted(names):
        for n in names[idx]:
            holders.setdefault(n, []).append(idx)
    resolved = {"dropped": 0, "numbered": 0}

    def drop(idx, n):
        names[idx].remove(n)
        resolved["dropped"] += 1

    for n in sorted(holders):
        idxs = holders[n]
        if len(idxs) < 2:
            continue
        top = max(claim[(i, n)] for i in idxs)
        keep = [i for i in idxs if claim[(i, n)] == top]
        if top >= 2:
            keep = keep[:1]
        else:
            numbered = re.compile(re.escape(n) + r" [IVX]+$")
            keep = [i for i in keep if not any(numbered.match(m) for m in names[i])]
        for i in idxs:
            if i not in keep:
                drop(i, n)
        if len(keep) < 2:
            continue
        used = set(holders)
        k = 0
        for i in sorted(keep, key=lambda i: (by_index[i].ra, i)):
            k += 1
            while "%s %s" % (n, roman(k)) in used:
                k += 1
            lst = names[i]
            lst[lst.index(n)] = "%s %s" % (n, roman(k))
            resolved["numbered"] += 1
    # A plain name on a star that also holds a numbered form of it, where
    # other stars hold other numbers ("Sterope" beside "Sterope I" and "II"),
    # cannot say which it is: the numbered form stays.
    numbered_holders = {}
    for idx in sorted(names):
        for m in names[idx]:
            mm = re.fullmatch(r"(.+) [IVX]+", m)
            if mm:
                numbered_holders.setdefault(mm.group(1), set()).add(idx)
    for idx in sorted(names):
        for n in list(names[idx]):
            held = numbered_holders.get(n, set())
            if idx in held and len(held) > 1 and claim.get((idx, n), 0) < 3:
                drop(idx, n)
    for idx in sorted(names):
        if not names[idx]:
            del names[idx]
        elif idx not in main:
            main[idx] = names[idx][0]
    return main, names, resolved


def name_key(item):
    star, name = item
    return (name.casefold(), name, star)


def encode_names(pairs):
    text = "".join(";" + n for _, n in pairs).encode("cp1252")
    stars = b"".join(struct.pack("<i", s) for s, _ in pairs)
    return text, stars


# ---------------------------------------------------------------- designations

def read_designations(x, hip_star, by_index, finder):
    """star index -> (constel, bayer code, superscript, is_greek, flamsteed)."""
    path = os.path.join(x, "stellarium-data/usr/share/stellarium/stars/default/name.fab")
    rx = re.compile(r"^\s*(\d+)\|([^_\s]+)_([A-Za-z]{3})(?:_(\S+))?\s*$")
    bayer = {}      # (con, code, sup) -> star   (brightest wins)
    flam = {}       # (con, num) -> star
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = rx.match(line)
            if not m:
                continue
            s = hip_star.get(int(m.group(1)))
            con = CON_NUMBER.get(m.group(3).upper())
            if s is None or con is None:
                continue
            ident = m.group(2)
            if ident.isdigit():
                num = int(ident)
                if 1 <= num <= FLAMSTEED_MAX:
                    key = (con, num)
                    if key not in flam or s.index < flam[key].index:
                        flam[key] = s
                continue
            mm = re.match(r"^(.)([1-9]?)$", ident)
            if not mm:
                continue
            ch, sup = mm.group(1), mm.group(2) or " "
            if ch in GREEK_CODE:
                code, greek = GREEK_CODE[ch], 1
            elif "a" <= ch <= "z" or "A" <= ch <= "Z":
                code, greek = ch, 0
            else:
                continue
            key = (con, code, sup, greek)
            if key not in bayer or s.index < bayer[key].index:
                bayer[key] = s
    # A star designated in two constellations (beta Tau = gamma Aur) keeps the
    # designations of the constellation that holds it; failing that, of the
    # first constellation that gives it a letter, else the lowest numbered.
    cands = {}      # star index -> {con: {"bayer": key or None, "flam": num or 0}}
    for key in sorted(bayer):
        c = cands.setdefault(bayer[key].index, {}).setdefault(key[0], {"bayer": None, "flam": 0})
        # A star listed both as "psi" and "psi-2" keeps the superscript, which
        # tells it from its neighbour psi-1.
        old = c["bayer"]
        if old is None or (old[1] == key[1] and old[2] == " " and key[2] != " "):
            c["bayer"] = key
    for key in sorted(flam):
        c = cands.setdefault(flam[key].index, {}).setdefault(key[0], {"bayer": None, "flam": 0})
        if not c["flam"]:
            c["flam"] = key[1]
    recs = {}
    for idx in sorted(cands):
        options = cands[idx]
        s = by_index[idx]
        home = finder.find(s.ra, s.dec)
        if home in options:
            con = home
        else:
            lettered = sorted(c for c in options if options[c]["bayer"] is not None)
            con = lettered[0] if lettered else min(options)
        o = options[con]
        r = {"con": con, "code": " ", "sup": " ", "greek": 0, "flam": o["flam"]}
        if o["bayer"] is not None:
            r["code"], r["sup"], r["greek"] = o["bayer"][1], o["bayer"][2], o["bayer"][3]
        recs[idx] = r
    return recs


def bayer_rank(r):
    code, sup = r["code"], r["sup"]
    if r["greek"]:
        return (0, GREEK_RANK[code], sup)
    if code.islower():
        return (1, code, sup)
    return (2, code, sup)


# ---------------------------------------------------------------- constellations by position

def precession_matrix_j2000_to(t):
    """IAU 1976 precession from J2000.0 to the epoch t Julian centuries from J2000."""
    asec = DEG / 3600.0
    zeta = (2306.2181 * t + 0.30188 * t * t + 0.017998 * t ** 3) * asec
    z = (2306.2181 * t + 1.09468 * t * t + 0.018203 * t ** 3) * asec
    theta = (2004.3109 * t - 0.42665 * t * t - 0.041833 * t ** 3) * asec
    cz, sz, cZ, sZ, ct, st = (math.cos(zeta), math.sin(zeta), math.cos(z), math.sin(z),
                              math.cos(theta), math.sin(theta))
    return [[cZ * ct * cz - sZ * sz, -cZ * ct * sz - sZ * cz, -cZ * st],
            [sZ * ct * cz + cZ * sz, -sZ * ct * sz + cZ * cz, -sZ * st],
            [st * cz, -st * sz, ct]]


class ConstellationFinder:
    """The constellation that holds a J2000 position, from the B1875 boundaries."""

    def __init__(self, x):
        self.rows = []
        path = os.path.join(x, "stellarium-data/usr/share/stellarium/data/constellations_spans.dat")
        with open(path, encoding="ascii") as f:
            for line in f:
                p = line.split()
                if len(p) != 4 or line.startswith("#"):
                    continue
                h1, h2 = self.hours(p[0]), self.hours(p[1])
                dd = p[2].split(":")
                dlow = abs(int(dd[0])) + int(dd[1]) / 60.0
                if p[2].startswith("-"):
                    dlow = -dlow
                self.rows.append((h1, h2, dlow, CON_NUMBER[p[3].upper()]))
        self.m = precession_matrix_j2000_to(-1.24998607720739)

    @staticmethod
    def hours(t):
        h, m, s = t.split(":")
        return int(h) + int(m) / 60.0 + int(s) / 3600.0

    def find(self, ra_deg, dec_deg):
        a, d = ra_deg * DEG, dec_deg * DEG
        v = (math.cos(d) * math.cos(a), math.cos(d) * math.sin(a), math.sin(d))
        w = [sum(self.m[i][j] * v[j] for j in range(3)) for i in range(3)]
        ra = math.degrees(math.atan2(w[1], w[0])) % 360.0 / 15.0
        dec = math.degrees(math.asin(max(-1.0, min(1.0, w[2]))))
        for h1, h2, dlow, con in self.rows:
            if dec >= dlow and h1 <= ra < h2:
                return con
        fail("no constellation for %f %f" % (ra_deg, dec_deg))


# ---------------------------------------------------------------- variable stars

def read_variables(x, hip_star):
    path = os.path.join(x, "stellarium-data/usr/share/stellarium/stars/default/gcvs_hip_part.dat")
    recs = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                continue
            p = line.rstrip("\n").split("\t")
            if len(p) < 4 or not p[0].strip():
                continue
            s = hip_star.get(int(p[0]))
            if s is None:
                continue
            parts = p[1].split()
            if len(parts) != 2 or parts[1].upper() not in CON_NUMBER:
                continue
            desig, con = parts[0], CON_NUMBER[parts[1].upper()]
            try:
                num = max(0, min(32767, int(round(float(p[3]) * 10))))
            except ValueError:
                num = 0
            if re.fullmatch(r"[A-Z]{1,2}", desig):
                kind, key, text, flag = 1 if len(desig) == 1 else 2, desig, desig, 0
            elif re.fullmatch(r"V\d{1,4}", desig):
                kind, key, text, flag = 3, int(desig[1:]), desig, 0
            else:
                # Bayer or Flamsteed designated variables: their designation is
                # already the star's own, so the record names none and is kept
                # out of the list of variables.
                kind, key, text, flag = 0, 0, "", 2
            recs.append({"star": s.index, "num": num, "desig": text, "con": con,
                         "flag": flag, "sort": (con, kind, key, s.index)})
    recs.sort(key=lambda r: r["sort"])
    # One record for each star and designation.
    out, seen = [], set()
    for r in recs:
        k = (r["star"], r["con"], r["desig"])
        if k not in seen:
            seen.add(k)
            out.append(r)
    return out


# ---------------------------------------------------------------- guides

def read_guides(x, hip_star, tier1_last):
    path = os.path.join(x, "stellarium-data/usr/share/stellarium/skycultures/western/constellationship.fab")
    per_con = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            p = line.split()
            if len(p) < 2 or p[0].upper() not in CON_NUMBER:
                continue
            con = CON_NUMBER[p[0].upper()]
            hips = [int(v) for v in p[2:]]
            per_con.setdefault(con, []).extend(zip(hips[0::2], hips[1::2]))
    segs, dropped = [], 0
    for con in sorted(per_con):
        for a, b in per_con[con]:
            sa, sb = hip_star.get(a), hip_star.get(b)
            if sa is None or sb is None or sa.index > tier1_last or sb.index > tier1_last:
                dropped += 1
                continue
            segs.append((sa.index, sb.index))
    return segs, dropped


# ---------------------------------------------------------------- label widths

class FontWidths:
    """Advance widths from a TrueType font's cmap (format 4) and hmtx tables."""

    def __init__(self, path):
        with open(path, "rb") as f:
            d = f.read()
        ntab = struct.unpack_from(">H", d, 4)[0]
        tabs = {}
        for i in range(ntab):
            tag, _, off, ln = struct.unpack_from(">4sIII", d, 12 + 16 * i)
            tabs[tag] = (off, ln)
        self.upem = struct.unpack_from(">H", d, tabs[b"head"][0] + 18)[0]
        nh = struct.unpack_from(">H", d, tabs[b"hhea"][0] + 34)[0]
        ho = tabs[b"hmtx"][0]
        self.adv = [struct.unpack_from(">H", d, ho + 4 * i)[0] for i in range(nh)]
        co = tabs[b"cmap"][0]
        n = struct.unpack_from(">H", d, co + 2)[0]
        sub = None
        for i in range(n):
            pid, eid, off = struct.unpack_from(">HHI", d, co + 4 + 8 * i)
            if pid == 3 and eid == 1:
                sub = co + off
        segx2 = struct.unpack_from(">H", d, sub + 6)[0]
        seg = segx2 // 2
        ends = struct.unpack_from(">%dH" % seg, d, sub + 14)
        starts = struct.unpack_from(">%dH" % seg, d, sub + 16 + segx2)
        deltas = struct.unpack_from(">%dh" % seg, d, sub + 16 + 2 * segx2)
        ro = sub + 16 + 3 * segx2
        roffs = struct.unpack_from(">%dH" % seg, d, ro)
        self.cmap = {}
        for k in range(seg):
            for c in range(starts[k], ends[k] + 1):
                if c == 0xFFFF:
                    continue
                if roffs[k] == 0:
                    g = (c + deltas[k]) & 0xFFFF
                else:
                    a = ro + 2 * k + roffs[k] + 2 * (c - starts[k])
                    g = struct.unpack_from(">H", d, a)[0]
                    if g:
                        g = (g + deltas[k]) & 0xFFFF
                self.cmap[c] = g

    def width(self, text, px):
        units = 0
        for ch in text:
            g = self.cmap.get(ord(ch), 0)
            units += self.adv[min(g, len(self.adv) - 1)]
        return int(math.floor(units * px / self.upem + 0.5))


# ---------------------------------------------------------------- world map

MAP_W, MAP_H = 1418, 970
MAP_PX_PER_DEG = 3.9388888
MAP_GREENWICH = 665
MAP_EQUATOR = 510
MAP_MINUTES_PER_ROW = 15.2412405
WGS84_E = math.sqrt(0.00669437999014)


def meridional_parts(lat_deg):
    """Meridional parts of a latitude on the WGS-84 ellipsoid, minutes of arc."""
    p = lat_deg * DEG
    s = math.sin(p)
    return (10800.0 / math.pi) * (math.atanh(s) - WGS84_E * math.atanh(WGS84_E * s))


def map_xy(lon, lat):
    if lon < MAP_GREENWICH / -MAP_PX_PER_DEG:
        lon += 360.0
    x = lon * MAP_PX_PER_DEG + MAP_GREENWICH
    y = MAP_EQUATOR - meridional_parts(max(-89.9, min(89.9, lat))) / MAP_MINUTES_PER_ROW
    return x, y


def world_map(x):
    with open(os.path.join(x, "world-atlas/package/land-50m.json"), encoding="utf-8") as f:
        topo = json.load(f)
    sx, sy = topo["transform"]["scale"]
    tx, ty = topo["transform"]["translate"]
    pix = bytearray(MAP_W * MAP_H)           # 1 = coastline

    def plot(px, py):
        if 0 <= px < MAP_W and 0 <= py < MAP_H:
            pix[py * MAP_W + px] = 1

    def line(x0, y0, x1, y1):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        stx = 1 if x0 < x1 else -1
        sty = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            plot(x0, y0)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += stx
            if e2 <= dx:
                err += dx
                y0 += sty

    def rnd(v):
        return int(math.floor(v + 0.5))

    for arc in topo["arcs"]:
        qx = qy = 0
        prev = None
        for dxq, dyq in arc:
            qx += dxq
            qy += dyq
            lon, lat = qx * sx + tx, qy * sy + ty
            px, py = map_xy(lon, lat)
            px, py = rnd(px), rnd(py)
            # Outlines are cut along the 180th meridian; that cut is no coast.
            on_cut = abs(lon) > 179.999
            if prev is not None and abs(px - prev[0]) < MAP_W // 2 and not (on_cut and prev[2]):
                line(prev[0], prev[1], px, py)
            else:
                plot(px, py)
            prev = (px, py, on_cut)
    # 1 bit per pixel BMP, palette (black, white), bottom-up rows.
    stride = ((MAP_W + 31) // 32) * 4
    rows = []
    for r in range(MAP_H - 1, -1, -1):
        bits = bytearray(stride)
        base = r * MAP_W
        for c in range(MAP_W):
            if not pix[base + c]:
                bits[c >> 3] |= 0x80 >> (c & 7)
        rows.append(bytes(bits))
    body = b"".join(rows)
    header_size = 14 + 40 + 8
    bmp = (b"BM" + struct.pack("<IHHI", header_size + len(body), 0, 0, header_size)
           + struct.pack("<IiiHHIIiiII", 40, MAP_W, MAP_H, 1, 1, 0, len(body), 3780, 3780, 2, 2)
           + bytes((0, 0, 0, 0, 255, 255, 255, 0)) + body)
    return bmp


# ---------------------------------------------------------------- output

def write(path, data):
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def pack_star(s):
    return struct.pack("<ffffhBB", math.radians(s.ra), math.radians(s.dec),
                       s.pmra, s.pmdec, s.mag, s.varflag, s.nameflag)


def main():
    if len(sys.argv) != 4:
        fail("usage: generate.py INPUT_DIR TABLE_DIR HEADER")
    x, out, header = sys.argv[1:]
    os.makedirs(out, exist_ok=True)
    log = []

    stars, st = read_tycho(os.path.join(x, "tycho2"))
    log.append("Tycho-2 stars below magnitude 10: %d main, %d supplement "
               "(%d supplement entries repeating a main TYC number dropped)"
               % (st["main"], st["suppl"], st["suppl_dup"]))
    hip_pm = read_hipparcos_motions(x)
    log.append("motions by HIP: %(pm_hip)d entries without a Tycho-2 motion, "
               "%(pm_fast)d fast stars" % fill_motions(stars, hip_pm))
    st = assign_hd(stars, x)
    log.append("HD: %(hd_crossid)d by HIP from the cross-identifications, %(hd_kstars)d by position "
               "from KStars; %(pm_filled)d motions from KStars by position" % st)
    stars, hip_alias, st = merge_close_entries(stars)
    log.append("entries within %.1f arc second of a brighter one merged into it: %d (%d in tier 1)"
               % (MERGE_RADIUS, st["merged"], st["merged_tier1"]))
    log.append("HD repeats left on the brighter entry only: %d" % keep_hd_on_brightest(stars))
    log.append("entries still without a motion: %d" % sum(1 for s in stars if s.pm_epoch is not None))
    log.append("largest offset of the hundred fastest stars at 2026.0: %.2f arc seconds"
               % check_fast_stars(stars, hip_pm))
    last = FIRST_STAR + len(stars) - 1
    by_index = {s.index: s for s in stars}
    hip_star = {}
    for s in stars:                                  # brightest entry of each HIP number
        if s.hip and s.hip not in hip_star:
            hip_star[s.hip] = s
    for hip in sorted(hip_alias):                    # numbers of entries merged away
        hip_star.setdefault(hip, hip_alias[hip])
    tier_last = []
    for m in TIER_MAG_ENDS:
        tier_last.append(max([FIRST_STAR - 1] + [s.index for s in stars if s.mag <= m]))
    limits = [FIRST_STAR - 1 + sum(1 for s in stars if s.mag < m) for m in LIMIT_MAGS]
    if limits[4:] != tier_last:
        fail("tier ends and magnitude limits disagree")

    # Names.
    main_names, all_names, st = read_names(x, hip_star, by_index)
    log.append("names shared by several stars: %(dropped)d dropped from a star with a weaker claim, "
               "%(numbered)d told apart by a number" % st)
    for idx in main_names:
        by_index[idx].nameflag = ord("N")
    main_pairs = sorted(((i, n) for i, n in main_names.items()), key=name_key)
    all_pairs = sorted(((i, n) for i, lst in all_names.items() for n in lst), key=name_key)
    name_overflow = [(s, k + 1) for k, (s, _) in enumerate(main_pairs) if s > NAME_INDEX_LAST]

    # Designations, with constellation-only records for named stars without one.
    finder = ConstellationFinder(x)
    desig = read_designations(x, hip_star, by_index, finder)
    for idx in sorted(main_names):
        if idx not in desig:
            s = by_index[idx]
            desig[idx] = {"con": finder.find(s.ra, s.dec), "code": " ", "sup": " ",
                          "greek": 0, "flam": 0}
    counts = [(0, 0, 0)]
    for con in range(1, 89):
        members = [(i, r) for i, r in desig.items() if r["con"] == con]
        bl = sorted((r for _, r in members if r["code"] != " "), key=bayer_rank)
        fl = sorted((r for _, r in members if r["flam"]), key=lambda r: r["flam"])
        for k, r in enumerate(bl):
            r["bslot"] = k + 1
        for k, r in enumerate(fl):
            r["fslot"] = k + 1
        if len(bl) + len(fl) > 255:
            fail("constellation %d has more designations than a byte counts" % con)
        counts.append((len(bl) + len(fl), len(bl), len(fl)))
    desig_items = sorted(desig.items())
    desig_bytes = b"".join(
        struct.pack("<iBBBcccBB", i, r["con"], r.get("bslot", 0), r.get("fslot", 0),
                    r["code"].encode("ascii"), r["sup"].encode("ascii"), b" ", r["flam"], r["greek"])
        for i, r in desig_items)
    for i, r in desig_items:
        if by_index[i].nameflag == 0 and (r["code"] != " " or r["flam"]):
            by_index[i].nameflag = ord("D")
    desig_overflow = sum(1 for i, _ in desig_items if i >= DESIG_INDEX_LAST)
    # The tier that holds each constellation's faintest designated star: a
    # list of a constellation's stars needs the catalogue loaded that far.
    constel_tier = [0] * 89
    for i, r in desig_items:
        tier = 1 + sum(1 for t in tier_last[:3] if i > t)
        constel_tier[r["con"]] = max(constel_tier[r["con"]], tier)
    log.append("designated stars beyond tier 1: %d in %d constellations"
               % (sum(1 for i, _ in desig_items if i > tier_last[0]),
                  len({r["con"] for i, r in desig_items if i > tier_last[0]})))
    desig_record = {i: k + 1 for k, (i, _) in enumerate(desig_items)}

    # Variable stars.
    variables = read_variables(x, hip_star)
    for r in variables:
        by_index[r["star"]].varflag = ord("v")
    var_bytes = b"".join(
        struct.pack("<ih10sBBxx", r["star"], r["num"], r["desig"].ljust(5).encode("utf-16-le"),
                    r["con"], r["flag"]) for r in variables)

    # Guides.
    guides, guides_dropped = read_guides(x, hip_star, tier_last[0])
    log.append("guide segments: %d (%d left out: a star fainter than tier 1 or not in the catalogue)"
               % (len(guides), guides_dropped))

    # Constellation tables.
    abbrevs = ";".join([" "] + [a for a, _ in CONSTELLATIONS]).encode("cp1252")
    names = ";".join([" "] + [n for _, n in CONSTELLATIONS]).encode("cp1252")
    font = FontWidths(os.path.join(x, "fonts-dejavu-core/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
    widths = [0] + [font.width(n, 13) for _, n in CONSTELLATIONS]

    # Navigational stars.
    nav = []
    for short, _, hip in NAV_STARS:
        nav.append((short, hip_star[hip].index))
    nav_sorted = sorted(i for _, i in nav)
    nav_list = [0, 2, 4, 5, 6, 7, 8] + nav_sorted

    # Stored tables.
    zero = struct.pack("<ffffhBB", 0.0, 0.0, 0.0, 0.0, 0, 0, 0)
    tiers = [(FIRST_STAR, tier_last[0]), (tier_last[0] + 1, tier_last[1]),
             (tier_last[1] + 1, tier_last[2]), (tier_last[2] + 1, tier_last[3])]
    tier_blobs = []
    for t, (a, b) in enumerate(tiers):
        blob = (zero * FIRST_STAR if t == 0 else b"") + b"".join(pack_star(by_index[i]) for i in range(a, b + 1))
        tier_blobs.append(blob)
    tyc_blob = b"\0" * (6 * FIRST_STAR) + b"".join(struct.pack("<hhh", *by_index[i].tyc)
                                                   for i in range(FIRST_STAR, last + 1))
    order = sorted(range(FIRST_STAR, last + 1), key=lambda i: by_index[i].tyc)
    order_blob = b"\0" * (4 * FIRST_STAR) + b"".join(struct.pack("<i", i) for i in order)
    hd_blob = b"\0" * (4 * FIRST_STAR) + b"".join(struct.pack("<i", by_index[i].hd)
                                                  for i in range(FIRST_STAR, last + 1))
    hip_blob = b"\0" * (4 * FIRST_STAR) + b"".join(struct.pack("<i", by_index[i].hip)
                                                   for i in range(FIRST_STAR, last + 1))
    all_text, all_stars = encode_names(all_pairs)
    main_text, main_stars = encode_names(main_pairs)

    files = {
        "tier1_stars.bin": tier_blobs[0],
        "tier2_stars.bin": tier_blobs[1],
        "tier3_stars.bin": tier_blobs[2],
        "tier4_stars.bin": tier_blobs[3],
        "tycho_numbers.bin": tyc_blob,
        "tycho_order.bin": order_blob,
        "hd_numbers.bin": hd_blob,
        "hip_numbers.bin": hip_blob,
        "all_names.txt": all_text,
        "all_names_stars.bin": all_stars,
        "main_names.txt": main_text,
        "main_names_stars.bin": main_stars,
        "nav_star_list.bin": b"".join(struct.pack("<i", v) for v in nav_list),
        "constel_abbrevs.txt": abbrevs,
        "constel_names.txt": names,
        "constel_name_widths.bin": b"".join(struct.pack("<i", w) for w in widths),
        "designations.bin": desig_bytes,
        "constel_counts.bin": b"".join(struct.pack("<BBB", *c) for c in counts),
        "constel_guides.bin": b"".join(struct.pack("<ii", a, b) for a, b in guides),
        "variable_stars.bin": var_bytes,
        "world_map.bmp": world_map(x),
    }
    for name in sorted(files):
        write(os.path.join(out, name), files[name])

    # Special stars and the guide patch.
    special = []
    for cname, cat, ident, what in SPECIAL_STARS:
        s = hip_star.get(ident)
        if s is None:
            fail("special star %s (%s %d) not in the catalogue" % (cname, cat, ident))
        special.append((cname, s.index, "%s %d: %s" % (cat, ident, what)))
    sp = {c: i for c, i, _ in special}

    def seg_index(a, b):
        for k, (p, q) in enumerate(guides):
            if (p, q) in ((a, b), (b, a)):
                return k
        fail("no guide segment between stars %d and %d" % (a, b))

    patch1 = seg_index(sp["Star_Alpha_Hya"], sp["Star_Upsilon1_Hya"])
    patch2 = seg_index(sp["Star_Upsilon1_Hya"], sp["Star_Lambda_Hya"])
    sex27 = sp["Star_27_Sex"]
    extra = []
    for a, b in GUIDE_EXTRA_HIP:
        sa, sb = hip_star.get(a), hip_star.get(b)
        if sa is None or sb is None or max(sa.index, sb.index) > tier_last[0]:
            fail("extra guide segment HIP %d - %d is not in tier 1" % (a, b))
        extra.append((sa.index, sb.index))

    # Named stars that lie within a minute of arc of a brighter named star: the
    # atlas leaves their names off, which would print over the brighter one's.
    unlabelled = []
    named_sorted = sorted(main_names)
    vec = {}
    for i in named_sorted:
        s = by_index[i]
        a, d = s.ra * DEG, s.dec * DEG
        vec[i] = (math.cos(d) * math.cos(a), math.cos(d) * math.sin(a), math.sin(d))
    cos_limit = math.cos(60.0 / 3600.0 * DEG)
    for k, i in enumerate(named_sorted):
        for j in named_sorted[:k]:
            if sum(p * q for p, q in zip(vec[i], vec[j])) >= cos_limit:
                unlabelled.append(i)
                break

    stats = {
        "unlabelled": unlabelled, "polaris": sp["Star_Polaris"],
        "last_star": last, "tier_last": tier_last, "limits": limits,
        "main_names": len(main_pairs), "all_names": len(all_pairs),
        "name_overflow": name_overflow, "desig": len(desig_items),
        "desig_overflow": desig_overflow, "constel_tier": constel_tier, "variables": len(variables),
        "variable_stars": len({r["star"] for r in variables}),
        "guides": len(guides), "nav": nav, "nav_list": nav_list,
        "special": special, "patch": (patch1, patch2), "extra": extra, "sex27": (sex27, desig_record.get(sex27, 0)),
        "hd_count": sum(1 for s in stars if s.hd), "hd_max": max(s.hd for s in stars),
        "hip_count": sum(1 for s in stars if s.hip), "hip_max": max(s.hip for s in stars),
        "sizes": {k: len(v) for k, v in files.items()},
        "tycho_max": (max(s.tyc[0] for s in stars), max(s.tyc[1] for s in stars),
                      max(s.tyc[2] for s in stars)),
    }
    write_header(header, stats)
    for line in log:
        print(line)
    print("stars %d (last index %d); tiers %s; limits %s" % (len(stars), last, tier_last, limits))
    print("names %d main, %d all; designations %d; variables %d; guides %d"
          % (len(main_pairs), len(all_pairs), len(desig_items), len(variables), len(guides)))


def write_header(path, st):
    L = []
    a = L.append
    a("// Generated by tools/stardata/generate.py from the public catalogues listed")
    a("// in data/tables/README.md. Do not edit: run tools/stardata/regenerate.sh.")
    a("//")
    a("// Every number here depends on the catalogue's content: star numbers, tier")
    a("// ends, magnitude limits, table sizes. Code names these constants and never")
    a("// writes the numbers themselves.")
    a("#pragma once")
    a("")
    a("#include <cstdint>")
    a("")
    a("namespace mv::stardata {")
    a("")
    a("// Entries 0..11 are the solar-system bodies; stars start at 12.")
    a("inline constexpr std::int32_t First_Star = %d;" % FIRST_STAR)
    a("// The last catalogue entry, and the number of entries (stars plus the twelve bodies).")
    a("inline constexpr std::int32_t Last_Star = %d;" % st["last_star"])
    a("inline constexpr std::int32_t Catalogue_Entries = %d;" % (st["last_star"] + 1))
    a("inline constexpr std::int32_t Star_Count = %d;" % (st["last_star"] + 1 - FIRST_STAR))
    a("")
    a("// Last index of each magnitude tier (tier 1 to magnitude 6.999, 2 to 7.999, 3 to 8.999, 4 to 9.999).")
    for t, v in enumerate(st["tier_last"]):
        a("inline constexpr std::int32_t Tier%d_Last = %d;" % (t + 1, v))
    a("inline constexpr std::int32_t Tier_Last[5] = {0, Tier1_Last, Tier2_Last, Tier3_Last, Tier4_Last};")
    a("inline constexpr std::int32_t Tier_First[5] = {0, 0, Tier1_Last + 1, Tier2_Last + 1, Tier3_Last + 1};")
    a("inline constexpr std::int32_t Star_Record_Bytes = 20;")
    a("inline constexpr std::int32_t Tier_Bytes[5] = {0, (Tier1_Last + 1) * 20, (Tier2_Last - Tier1_Last) * 20,")
    a("                                               (Tier3_Last - Tier2_Last) * 20, (Tier4_Last - Tier3_Last) * 20};")
    a("// The catalogue-number tables: one slot per entry, Tycho numbers three 16-bit numbers each.")
    a("inline constexpr std::int32_t Tycho_Numbers_Bytes = Catalogue_Entries * 6;")
    a("inline constexpr std::int32_t Number_Table_Bytes = Catalogue_Entries * 4;")
    a("")
    a("// The last star number brighter than magnitude 3.5, 4, 5, 6, 7, 8, 9 and 10.")
    a("inline constexpr std::int32_t Magnitude_Limits[8] = {%s};" % ", ".join(str(v) for v in st["limits"]))
    for mag, v in zip(("3_5", "4", "5", "6", "7", "8", "9", "10"), st["limits"]):
        a("inline constexpr std::int32_t Limit_Mag_%s = %d;" % (mag, v))
    a("")
    nav = st["nav"]
    a("// The navigational stars: the last one's number, their names as the almanac")
    a("// prints them (in this order), and the star list of the main window.")
    a("inline constexpr std::int32_t Last_Nav_Star = %d;" % max(i for _, i in nav))
    a("inline constexpr std::int32_t Nav_Star_Count = %d;" % len(nav))
    a("struct Nav_Star_Entry {")
    a("    std::int32_t Star;")
    a("    const char* Name;")
    a("};")
    a("inline constexpr Nav_Star_Entry Nav_Star_Names[Nav_Star_Count] = {")
    for name, i in nav:
        a('    {%d, "%s"},' % (i, name))
    a("};")
    a("inline constexpr std::int32_t Nav_Star_List_Count = %d;" % len(st["nav_list"]))
    a("// Polaris' place in the navigational star list (its name is placed apart on charts).")
    a("inline constexpr std::int32_t Nav_List_Entry_Polaris = %d;" % st["nav_list"].index(st["polaris"]))
    a("")
    a("// Stars the program refers to by number, found by their catalogue identity.")
    for cname, idx, what in st["special"]:
        a("inline constexpr std::int32_t %s = %d;  // %s" % (cname, idx, what))
    a("")
    a("// Named stars whose names the atlas never writes: each lies within a minute")
    a("// of arc of a brighter named star, whose name would be overprinted.")
    a("inline constexpr std::int32_t Unlabelled_Star_Count = %d;" % len(st["unlabelled"]))
    a("inline constexpr std::int32_t Unlabelled_Stars[Unlabelled_Star_Count] = {%s};"
      % ", ".join(str(v) for v in st["unlabelled"]))
    a("")
    a("// The designation 27 Sextantis: its record and star. The generated tables")
    a("// already carry it on the right star, so there is no wrong star to clear")
    a("// (Desig_Fix_Old_Star is 0, whose flags are always 0).")
    a("inline constexpr std::int32_t Desig_Fix_Record = %d;" % st["sex27"][1])
    a("inline constexpr std::int32_t Desig_Fix_Star = Star_27_Sex;")
    a("inline constexpr std::int32_t Desig_Fix_Old_Star = 0;")
    a("")
    a("// Guide segments the atlas rewrites after loading: the Hydra figure runs")
    a("// alpha - upsilon-1 - lambda. The stored segments already join those stars,")
    a("// so the rewrite leaves the figure as it is.")
    a("inline constexpr std::int32_t Guide_Patch_Segment_1 = %d;  // alpha Hya - upsilon-1 Hya" % st["patch"][0])
    a("inline constexpr std::int32_t Guide_Patch_Segment_2 = %d;  // upsilon-1 Hya - lambda Hya" % st["patch"][1])
    a("// The segments the atlas appends: a figure among the fainter stars of Canis Minor.")
    a("inline constexpr std::int32_t Guide_Extra_Count = %d;" % len(st["extra"]))
    a("inline constexpr std::int32_t Guide_Extra_Segments[Guide_Extra_Count][2] = {")
    for p, q in st["extra"]:
        a("    {%d, %d}," % (p, q))
    a("};")
    a("")
    sz = st["sizes"]
    a("// Table sizes (entries) and stored table sizes (bytes).")
    a("inline constexpr std::int32_t Main_Name_Count = %d;" % st["main_names"])
    a("inline constexpr std::int32_t All_Name_Count = %d;" % st["all_names"])
    a("inline constexpr std::int32_t Main_Names_Text_Bytes = %d;" % sz["main_names.txt"])
    a("inline constexpr std::int32_t All_Names_Text_Bytes = %d;" % sz["all_names.txt"])
    a("inline constexpr std::int32_t Designation_Count = %d;" % st["desig"])
    a("inline constexpr std::int32_t Variable_Record_Count = %d;" % st["variables"])
    a("inline constexpr std::int32_t Variable_Star_Count = %d;" % st["variable_stars"])
    a("inline constexpr std::int32_t Guide_Segment_Count = %d;" % st["guides"])
    a("inline constexpr std::int32_t Designation_Bytes = Designation_Count * 12;")
    a("inline constexpr std::int32_t Variable_Bytes = Variable_Record_Count * 20;")
    a("inline constexpr std::int32_t Guide_Bytes = Guide_Segment_Count * 8;")
    a("inline constexpr std::int32_t Constel_Abbrevs_Bytes = %d;" % sz["constel_abbrevs.txt"])
    a("inline constexpr std::int32_t Constel_Names_Bytes = %d;" % sz["constel_names.txt"])
    a("")
    a("// By constellation number (1 to 88): the tier that holds the faintest star")
    a("// of its designation records (Bayer letters, Flamsteed numbers and the")
    a("// constellations of named stars), so the tiers a list of its stars needs.")
    a("inline constexpr std::int32_t Constel_Tier[89] = {")
    ct = st["constel_tier"]
    for k in range(0, 89, 30):
        a("    " + ", ".join(str(v) for v in ct[k:k + 30]) + ",")
    a("};")
    a("")
    a("// Reverse indexes: direct slots up to these star numbers, overflow pairs above.")
    a("inline constexpr std::int32_t Name_Index_Last = %d;" % NAME_INDEX_LAST)
    a("inline constexpr std::int32_t Name_Overflow_Count = %d;" % len(st["name_overflow"]))
    a("inline constexpr std::int32_t Desig_Index_Last = %d;" % DESIG_INDEX_LAST)
    a("inline constexpr std::int32_t Desig_Overflow_Count = %d;" % st["desig_overflow"])
    a("")
    a("// Catalogue numbers.")
    a("inline constexpr std::int32_t HD_Star_Count = %d;" % st["hd_count"])
    a("inline constexpr std::int32_t HD_Index_Last = %d;  // the largest HD number held" % st["hd_max"])
    a("inline constexpr std::int32_t HIP_Star_Count = %d;" % st["hip_count"])
    a("inline constexpr std::int32_t HIP_Max = %d;  // the largest Hipparcos number held" % st["hip_max"])
    a("inline constexpr std::int32_t HIP_Index_Last = %d;  // last number of the Hipparcos catalogue" % HIP_INDEX_LAST)
    a("")
    a("}  // namespace mv::stardata")
    a("")
    write(path, "\n".join(L).encode("ascii"))


if __name__ == "__main__":
    main()
