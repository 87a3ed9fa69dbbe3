#!/usr/bin/python3
"""A second population of sights, made apart from the first
(sight_population.py) and sharing none of the beliefs the order the
program offers a sight's bodies in was tuned with: for measuring that
order on sights it was not tuned on. Computed with Debian's python3-ephem
and written as a C++ header: run

    /usr/bin/python3 sights/tests/sight_population_wide.py > sights/tests/sight_population_wide.h

The header holds two populations made alike from two seeds: one the order
may be tuned on, and one kept unseen while it is.

Each ordinary sight is taken from a ship at a random place between 60 S
and 60 N (evenly over the sea's area) on a random day of 2015 to 2029, half
of them in morning or evening twilight (the Sun's centre 2 to 11 degrees
below the horizon) and half by day (the Sun's centre 5 degrees up or more):
  - in twilight, a navigational star, another named star to magnitude 3.3,
    a planet or the Moon (one at least 15 degrees from the Sun), 8 to 82
    degrees high;
  - by day, the Sun, the Moon, or Venus where it stands 15 degrees or more
    from the Sun, 8 to 82 degrees high.
The Sun and the Moon are each written with the sextant altitude of either
limb, so that the Sun's sights may be counted at any share of upper-limb
sights; the Moon's with the limb the Sun lights (sight_rounds.lit_limb),
the one a navigator takes.

Beside them, hard cases, each of either body alike: a planet within 2
degrees of a named star, both in twilight; the Moon within 4 degrees of
Venus by day; and two named stars within half a degree of each other in
altitude and 5 degrees in azimuth, in twilight.

The sextant altitude is made as sight_rounds.py makes it (the observed
point seen from sea level, refraction put back, dip added, read to a tenth
of a minute). The DR is the ship's position moved 0 to 20 miles in any
direction. Two bearings are written for each sight, as a navigator would
type them: a true bearing off by a normal error of 2 degrees, to the
nearest degree or the nearest five alike; and a compass bearing, the true
bearing less the variation of the World Magnetic Model (wmm_variation.py)
and less the deviation of a compass card (a ship's heading at random, its
card's semicircular terms up to 3 degrees and quadrantal up to 1 degree),
off by a normal reading error of 1 degree, to the nearest degree. A star
is written with its place (J2000, degrees) from ephem's own catalogue.
"""

import math
import random

import ephem

import wmm_variation
from sight_population import ALMANAC_TO_EPHEM, J2000, NAV_STARS, PLANETS, observer
from sight_rounds import EYE_M, PRESSURE_MB, TEMPERATURE_C, deg, lit_limb, moved, place, point, sextant

SEEDS = (("Tuning", 6302), ("Unseen", 7373))
ORDINARY = 6000
HARD_EACH = 200
FIRST, LAST = ephem.Date("2015/1/1"), ephem.Date("2030/1/1")  # the World Magnetic Model's years
ALTITUDES = (8, 82)
# The named stars of ephem's catalogue to magnitude 3.3 that are not
# navigational stars (nor another name of one).
OTHER_STARS = ("Mimosa", "Castor", "Alnitak", "Wezen", "Menkalinan", "Alhena", "Mirzam", "Algieba", "Mirach",
               "Saiph", "Algol", "Almach", "Naos", "Mizar", "Sadr", "Mintaka", "Caph", "Merak", "Izar", "Phecda",
               "Scheat", "Alderamin", "Arneb", "Unukalhai", "Tarazed", "Cebalrai", "Rasalgethi", "Nihal", "Algenib",
               "Alcyone", "Vindemiatrix", "Sadalmelik", "Zaurak", "Minkar", "Albereo", "Alfirk", "Sulafat", "Megrez")
# Every star taken, by the name written, with ephem's name.
STARS = dict({n: ALMANAC_TO_EPHEM.get(n, n) for n in NAV_STARS}, **{n: n for n in OTHER_STARS})
KINDS = ("ordinary", "a planet beside a star", "the Moon beside Venus", "stars alike")


def body_of(name):
    if name in ("Sun", "Moon") or name in PLANETS:
        return getattr(ephem, name)()
    return ephem.star(STARS[name])


def alt_az(name, lat, lon, t):
    b = body_of(name)
    b.compute(observer(lat, lon, t))
    return deg(float(b.alt)), deg(float(b.az)), b


def sea_place(rng):
    """A place between 60 S and 60 N, evenly over the area."""
    s = math.sin(math.radians(60))
    return deg(math.asin(rng.uniform(-s, s))), rng.uniform(-180, 180)


def moment_near(rng, lat, lon, start, day):
    """A moment of the light asked for from `start` on, or None."""
    o = observer(lat, lon, start)
    sun = ephem.Sun()
    try:
        if day:
            o.horizon = "5"
            rise = o.next_rising(sun, use_center=True)
            o.date = rise
            setting = o.next_setting(sun, use_center=True)
            t = ephem.Date(rise + rng.uniform(0, 1) * (setting - rise))
        else:
            o.horizon = "%.3f" % -rng.uniform(2, 11)
            t = o.next_rising(sun, use_center=True) if rng.random() < 0.5 else o.next_setting(sun, use_center=True)
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return None
    return t if FIRST <= t < LAST else None


def seen(name, lat, lon, t):
    """Whether a navigator could take the body there and then: 8 to 82 degrees
    high, and a planet or the Moon at least 15 degrees from the Sun."""
    alt, _, b = alt_az(name, lat, lon, t)
    if not ALTITUDES[0] <= alt <= ALTITUDES[1]:
        return False
    if name in PLANETS or name == "Moon":
        sun = ephem.Sun()
        sun.compute(observer(lat, lon, t))
        if deg(float(ephem.separation(b, sun))) < 15:
            return False
    return True


def choose(rng, lat, lon, t, day):
    if day:
        bodies = [n for n in ("Sun", "Moon", "Venus") if seen(n, lat, lon, t)]
        weights = {"Sun": 5, "Moon": 3, "Venus": 1}
    else:
        bodies = [n for n in list(STARS) + PLANETS + ["Moon"] if seen(n, lat, lon, t)]
        weights = dict({n: 3 for n in NAV_STARS}, **{n: 8 for n in PLANETS + ["Moon"]})
    if not bodies:
        return None
    return rng.choices(bodies, [weights.get(n, 1) for n in bodies])[0]


def typed_true(rng, az):
    """A true bearing as a navigator types one: off by a couple of degrees,
    to the degree or to five."""
    a = az + rng.gauss(0, 2)
    return int(round(a) if rng.random() < 0.5 else 5 * round(a / 5)) % 360


def typed_compass(rng, az, variation):
    """A compass bearing: the true bearing less the variation and the
    deviation of the ship's compass card on a heading at random, read to a
    degree or so."""
    heading = math.radians(rng.uniform(0, 360))
    b, c, d, e = rng.uniform(-3, 3), rng.uniform(-3, 3), rng.uniform(-1, 1), rng.uniform(-1, 1)
    deviation = b * math.sin(heading) + c * math.cos(heading) + d * math.sin(2 * heading) + e * math.cos(2 * heading)
    return int(round(az - variation - deviation + rng.gauss(0, 1))) % 360


def sight(rng, name, lat, lon, t, day, kind):
    """The sight of `name` from (lat, lon) at t, or None where a limb or the
    body stands outside the altitudes taken."""
    p = place(STARS.get(name, name), t)
    limbs = name in ("Sun", "Moon")
    h, az, _ = point(name, -1 if limbs else 0, p, lat, lon)
    h_upper = point(name, 1, p, lat, lon)[0] if limbs else h
    if not (ALTITUDES[0] <= deg(h) and deg(h_upper) <= ALTITUDES[1]):
        return None
    ra = dec = 0.0
    if name in STARS:
        star = ephem.star(STARS[name])
        ra, dec = deg(float(star._ra)), deg(float(star._dec))
    off = rng.uniform(0, 20)
    dr_lat, dr_lon = moved(lat, lon, off, rng.uniform(0, 360))
    variation = wmm_variation.variation(2000 + (float(t) - J2000) / 365.25, lat, lon)
    lit = lit_limb(t, lat, lon) if name == "Moon" else 0
    return (float(t) - J2000, dr_lat, dr_lon, int(round(sextant(h) * 600)),
            int(round(sextant(h_upper) * 600)) if limbs else 0, typed_true(rng, deg(az)),
            typed_compass(rng, deg(az), variation), name, ra, dec, off, day, variation, kind, lit)


def ordinary(rng):
    out = []
    while len(out) < ORDINARY:
        day = len(out) % 2 == 1
        lat, lon = sea_place(rng)
        t = moment_near(rng, lat, lon, ephem.Date(FIRST + rng.uniform(0, LAST - FIRST - 2)), day)
        if t is None:
            continue
        name = choose(rng, lat, lon, t, day)
        s = name and sight(rng, name, lat, lon, t, day, 0)
        if s:
            out.append(s)
    return out


def apart(a, b):
    """Degrees between two bodies computed for one moment."""
    return deg(float(ephem.separation(a, b)))


def planet_star_passes():
    """The days a planet passes within 2 degrees of a named star (its place of
    J2000 against the star's), a day apart."""
    stars = {n: ephem.star(e) for n, e in STARS.items()}
    for s in stars.values():
        s.compute(J2000)
    passes = []
    d = FIRST
    while d < LAST - 1:
        for planet in PLANETS:
            b = getattr(ephem, planet)()
            b.compute(d)
            here = ephem.Equatorial(b.a_ra, b.a_dec, epoch=ephem.J2000)
            for n, s in stars.items():
                if deg(float(ephem.separation((here.ra, here.dec), (s._ra, s._dec)))) < 2:
                    passes.append((d, planet, n))
        d = ephem.Date(d + 1)
    return passes


def moon_venus_meetings():
    """Moments, six hours apart, the Moon stands within 5 degrees of Venus."""
    out = []
    d = FIRST
    while d < LAST - 1:
        m, v = ephem.Moon(), ephem.Venus()
        m.compute(d)
        v.compute(d)
        if apart(m, v) < 5:
            out.append(d)
        d = ephem.Date(d + 0.25)
    return out


def hard(rng, passes, meetings):
    out = []
    # A planet beside a star, in twilight.
    while len(out) < HARD_EACH:
        d, planet, star = rng.choice(passes)
        lat, lon = sea_place(rng)
        t = moment_near(rng, lat, lon, ephem.Date(d - 0.5), False)
        if t is None or not (seen(planet, lat, lon, t) and seen(star, lat, lon, t)):
            continue
        s = sight(rng, rng.choice((planet, star)), lat, lon, t, False, 1)
        if s:
            out.append(s)
    # The Moon beside Venus, by day.
    while len(out) < 2 * HARD_EACH:
        t = ephem.Date(rng.choice(meetings) + rng.uniform(-0.125, 0.125))
        if not FIRST <= t < LAST:
            continue
        lat, lon = sea_place(rng)
        sun_alt = alt_az("Sun", lat, lon, t)[0]
        m, v = ephem.Moon(), ephem.Venus()
        m.compute(t)
        v.compute(t)
        if sun_alt < 5 or apart(m, v) >= 4 or not (seen("Moon", lat, lon, t) and seen("Venus", lat, lon, t)):
            continue
        s = sight(rng, rng.choice(("Moon", "Venus")), lat, lon, t, True, 2)
        if s:
            out.append(s)
    # Two stars of like altitude and azimuth, in twilight.
    while len(out) < 3 * HARD_EACH:
        lat, lon = sea_place(rng)
        t = moment_near(rng, lat, lon, ephem.Date(FIRST + rng.uniform(0, LAST - FIRST - 2)), False)
        if t is None:
            continue
        up = [(n,) + alt_az(n, lat, lon, t)[:2] for n in STARS]
        up = [u for u in up if ALTITUDES[0] <= u[1] <= ALTITUDES[1]]
        pairs = [(a[0], b[0]) for i, a in enumerate(up) for b in up[i + 1:]
                 if abs(a[1] - b[1]) <= 0.5 and abs((a[2] - b[2] + 180) % 360 - 180) <= 5]
        if not pairs:
            continue
        s = sight(rng, rng.choice(rng.choice(pairs)), lat, lon, t, False, 3)
        if s:
            out.append(s)
    return out


def main():
    passes, meetings = planet_star_passes(), moon_venus_meetings()
    print("// Generated by sights/tests/sight_population_wide.py with python3-ephem %s, seeds %s." %
          (ephem.__version__, " and ".join(str(seed) for _, seed in SEEDS)))
    print("// Do not edit. Sights as navigators take them, from a ship between 60 S and")
    print("// 60 N in 2015-2029, in twilight and by day, each reduced from a DR 0 to 20")
    print("// miles off, and hard cases; eye %.1f m, %.0f mb, %.0f C, no index error." %
          (EYE_M, PRESSURE_MB, TEMPERATURE_C))
    print("#pragma once\n\nnamespace sight_population_wide {\n")
    print("// " + "; ".join("%d %s" % (k, n) for k, n in enumerate(KINDS)) + ".")
    print("enum Kind { Ordinary, Planet_Beside_Star, Moon_Beside_Venus, Stars_Alike, Kinds };\n")
    print("struct Sight {")
    print("  double ut;                  // days from J2000.0, UT")
    print("  double dr_lat, dr_long;     // degrees, north and east positive")
    print("  int hs;                     // sextant altitude, tenths of a minute of arc: the lower limb's")
    print("  int hs_upper;               // the Sun's or the Moon's upper limb's; else 0")
    print("  int true_az, compass_az;    // the bearing typed as true and by compass, degrees")
    print("  const char* body;           // \"Sun\", \"Moon\", a planet or a star")
    print("  double star_ra, star_dec;   // a star's place, J2000, degrees; else 0")
    print("  double dr_off;              // miles from the ship to the DR")
    print("  bool day;                   // by day; else in twilight")
    print("  double variation;           // degrees, east positive, at the ship")
    print("  Kind kind;")
    print("  int moon_lit;               // the Moon: 1 where the Sun lights her upper limb, -1 her lower; else 0")
    print("};")
    for title, seed in SEEDS:
        rng = random.Random(seed)
        sights = ordinary(rng) + hard(rng, passes, meetings)
        print("\n// Seed %d." % seed)
        print("inline constexpr Sight %s[] = {" % title)
        for s in sights:
            print('    {%.7f, %.5f, %.5f, %d, %d, %d, %d, "%s", %.5f, %.5f, %.2f, %s, %.2f, %s, %d},' % (
                s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], s[10], "true" if s[11] else "false",
                s[12], ("Ordinary", "Planet_Beside_Star", "Moon_Beside_Venus", "Stars_Alike")[s[13]], s[14]))
        print("};")
    print("\n}  // namespace sight_population_wide")


if __name__ == "__main__":
    main()
