#!/usr/bin/python3
"""A seeded population of sights as navigators take them, for measuring how
often the body observed is the one offered first. Computed with Debian's
python3-ephem and written as a C++ header: run

    /usr/bin/python3 sights/tests/sight_population.py > sights/tests/sight_population.h

Each sight is taken from a ship at a random place between 60 S and 60 N on a
random day of 2024 to 2032, half of them in morning or evening twilight
(the Sun 3 to 10 degrees below the horizon) and half by day (the Sun 10
degrees up or more):
  - in twilight, a navigational star, a planet (one at least 15 degrees
    from the Sun) or the Moon, by either limb, 10 to 80 degrees high;
  - by day, the Sun or the Moon, or Venus where it stands 15 degrees or
    more from the Sun, 10 to 80 degrees high;
  - the Sun by its lower limb three times in four, its upper limb else;
    the Moon by the limb the Sun lights (sight_rounds.lit_limb).
The sextant altitude is made as sight_rounds.py makes it (the observed
point seen from sea level, refraction put back, dip added, read to a tenth
of a minute). The DR is the ship's position moved 0 to 20 miles in any
direction. Two bearings are written for each sight, as a navigator would
type them: the true bearing to the nearest five degrees, and the compass
bearing, the true bearing less the variation (igrf_variation.py, from the
IGRF-11 coefficients) with a deviation of up to 3 degrees either way, to
the nearest degree.
"""

import random

import ephem

import igrf_variation
from sight_rounds import EPHEM_NAMES, EYE_M, PRESSURE_MB, TEMPERATURE_C, deg, lit_limb, moved, place, point, sextant

SEED = 6302
COUNT = 8000
NAV_STARS = ["Acamar", "Achernar", "Acrux", "Adhara", "Aldebaran", "Alioth", "Alkaid", "Alnair", "Alnilam",
             "Alphard", "Alphecca", "Alpheratz", "Altair", "Ankaa", "Antares", "Arcturus", "Atria", "Avior",
             "Bellatrix", "Betelgeuse", "Canopus", "Capella", "Deneb", "Denebola", "Diphda", "Dubhe", "Elnath",
             "Eltanin", "Enif", "Fomalhaut", "Gacrux", "Gienah", "Hadar", "Hamal", "Kaus Aust.", "Kochab",
             "Markab", "Menkar", "Menkent", "Miaplacidus", "Mirfak", "Nunki", "Peacock", "Polaris", "Pollux",
             "Procyon", "Rasalhague", "Regulus", "Rigel", "Rigil Kent", "Sabik", "Schedar", "Shaula", "Sirius",
             "Spica", "Suhail", "Vega", "Zuben'ubi"]
# The almanac's names that ephem spells otherwise.
ALMANAC_TO_EPHEM = dict(EPHEM_NAMES, **{"Kaus Aust.": "Kaus Australis", "Zuben'ubi": "Zubenelgenubi",
                                        "Gienah": "Gienah Corvi"})
PLANETS = ["Mercury", "Venus", "Mars", "Jupiter", "Saturn"]
J2000 = ephem.Date("2000/1/1 12:00")


def body_of(name):
    if name in ("Sun", "Moon") or name in PLANETS:
        return getattr(ephem, name)()
    return ephem.star(ALMANAC_TO_EPHEM.get(name, name))


def observer(lat, lon, t):
    o = ephem.Observer()
    o.lat, o.lon, o.elevation, o.pressure = str(lat), str(lon), 0, 0
    o.date = t
    return o


def sun_altitude(lat, lon, t):
    s = ephem.Sun()
    s.compute(observer(lat, lon, t))
    return deg(float(s.alt)), s


def moment(rng, day):
    """A place and a moment of the kind asked for, or None."""
    lat, lon = rng.uniform(-60, 60), rng.uniform(-180, 180)
    start = ephem.Date(ephem.Date("2024/1/1") + rng.uniform(0, 9 * 365.25))
    o = observer(lat, lon, start)
    try:
        if day:
            o.horizon = "10"
            rise = o.next_rising(ephem.Sun(), use_center=True)
            o.date = rise
            setting = o.next_setting(ephem.Sun(), use_center=True)
            t = ephem.Date(rise + rng.uniform(0, 1) * (setting - rise))
        else:
            o.horizon = "%.3f" % -rng.uniform(3, 10)
            sun = ephem.Sun()
            t = o.next_rising(sun, use_center=True) if rng.random() < 0.5 else o.next_setting(sun, use_center=True)
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return None
    return lat, lon, t


def seen(name, lat, lon, t, sun):
    """Whether a navigator could take the body there and then: 10 to 80 degrees
    high, and a planet or the Moon far enough from the Sun to be seen."""
    b = body_of(name)
    b.compute(observer(lat, lon, t))
    if not 10 <= deg(float(b.alt)) <= 80:
        return False
    if name != "Sun" and name not in NAV_STARS and deg(float(ephem.separation(b, sun))) < 15:
        return False
    return True


def choose(rng, lat, lon, t, day):
    _, sun = sun_altitude(lat, lon, t)
    if day:
        bodies = [n for n in ("Sun", "Moon", "Venus") if seen(n, lat, lon, t, sun)]
        weights = {"Sun": 6, "Moon": 3, "Venus": 1}
    else:
        bodies = [n for n in NAV_STARS + PLANETS + ["Moon"] if seen(n, lat, lon, t, sun)]
        weights = {n: 6 for n in PLANETS + ["Moon"]}
    if not bodies:
        return None
    return rng.choices(bodies, [weights.get(n, 1) for n in bodies])[0]


def population(rng):
    out = []
    while len(out) < COUNT:
        day = len(out) % 2 == 1
        m = moment(rng, day)
        if not m:
            continue
        lat, lon, t = m
        name = choose(rng, lat, lon, t, day)
        if not name:
            continue
        # The Sun by its lower limb three times in four, as navigators take
        # it; the Moon by the limb the Sun lights, the only one there to
        # bring down (the draw of a limb is kept, so that the sights after
        # hers are drawn as before).
        limb = 0
        if name == "Sun":
            limb = -1 if rng.random() < 0.75 else 1
        elif name == "Moon":
            rng.choice((-1, 1))
            limb = lit_limb(t, lat, lon)
        p = place(name if name not in ALMANAC_TO_EPHEM else ALMANAC_TO_EPHEM[name], t)
        h, az, _ = point(name, limb, p, lat, lon)
        if not 10 <= deg(h) <= 80:
            continue
        hs = sextant(h)
        off = rng.uniform(0, 20)
        dr_lat, dr_lon = moved(lat, lon, off, rng.uniform(0, 360))
        year = 2000 + (float(t) - J2000) / 365.25
        var = igrf_variation.variation(year, lat, lon)
        true_typed = int(5 * round(deg(az) / 5)) % 360
        compass_typed = int(round(deg(az) - var + rng.uniform(-3, 3))) % 360
        body = name + {-1: " LL", 1: " UL", 0: ""}[limb]
        out.append((float(t) - J2000, dr_lat, dr_lon, int(round(hs * 600)), true_typed, compass_typed, body, off,
                    day, var))
    return out


def main():
    rng = random.Random(SEED)
    sights = population(rng)
    print("// Generated by sights/tests/sight_population.py with python3-ephem %s, seed %d." %
          (ephem.__version__, SEED))
    print("// Do not edit. Sights as navigators take them, from a ship between 60 S and")
    print("// 60 N in 2024-2032, in twilight and by day, each reduced from a DR 0 to 20")
    print("// miles off; eye %.1f m, %.0f mb, %.0f C, no index error." % (EYE_M, PRESSURE_MB, TEMPERATURE_C))
    print("#pragma once\n\nnamespace sight_population {\n")
    print("struct Sight {")
    print("  double ut;                  // days from J2000.0, UT")
    print("  double dr_lat, dr_long;     // degrees, north and east positive")
    print("  int hs;                     // sextant altitude, tenths of a minute of arc")
    print("  int true_az, compass_az;    // the bearing typed as true (to 5 degrees) and by compass")
    print("  const char* body;           // \"Sun LL\", \"Moon UL\", a planet or a star")
    print("  double dr_off;              // miles from the ship to the DR")
    print("  bool day;                   // by day; else in twilight")
    print("  double variation;           // degrees, east positive, at the ship")
    print("};\n")
    print("inline constexpr Sight Sights[] = {")
    for s in sights:
        print('    {%.7f, %.5f, %.5f, %d, %d, %d, "%s", %.2f, %s, %.2f},' % (
            s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], "true" if s[8] else "false", s[9]))
    print("};\n\n}  // namespace sight_population")


if __name__ == "__main__":
    main()
