#!/usr/bin/python3
"""Sets of sights of the Sun and the Moon taken by day, as navigators take
them, for measuring the limb each sight is offered first when the sights of
a set are worked together in any order. Computed with Debian's
python3-ephem and written as a C++ header: run

    /usr/bin/python3 sights/tests/sight_population_sets.py > sights/tests/sight_population_sets.h

The header holds two populations made alike from two seeds: one the limbs
offered may be looked at on (Tuning), and one kept unseen until the
measure is settled (Unseen). Two other seeds given to the script, as in

    /usr/bin/python3 sights/tests/sight_population_sets.py 15485863 104729 > sights/tests/sight_population_sets.h

make two other populations in their place, for seeing how the shares the
test counts spread from one population to another (its aims are set from
that spread); the header is written again without seeds when done, the
one committed being of the seeds below.

Each navigator takes a run of sets, one after another. He keeps to one of
the Sun's limbs, the lower three navigators in four, the upper the rest; a
set's Sun sights are all by one limb, his own nine sets in ten and the
other in the tenth (the Sun low in haze, a bright horizon). The Moon he
takes by the limb the Sun lights, for the other is not there to bring down:
the limb on the Sun's side of the horizontal through her centre, found from
the position angle of her bright limb (Meeus, Astronomical Algorithms, 48.5,
from the apparent places of the Sun and the Moon) against the parallactic
angle of the vertical there (Meeus 14.1).

A set is taken from a ship at a random place between 60 S and 60 N (evenly
over the sea's area) on a random day of 2015 to 2029, hove to, at a moment
the Sun and the Moon both stand 8 to 82 degrees high by day, the Moon 20
degrees or more from the Sun: one to three Sun sights and one or two Moon
sights within ninety minutes, each limb 8 to 82 degrees high. The sextant
altitude is made as sight_rounds.py makes it (the observed point seen from
sea level, refraction put back, dip added, read to a tenth of a minute);
the bearing is typed as a true bearing off by a normal error of 2 degrees,
to the nearest degree or the nearest five alike. The DR is the ship's
position moved 0 to 20 miles in any direction, one DR for the whole set.
The sights are written in the order of their times, the columns of the
Sights window, with an order they are typed in at random.

Each set has a second DR besides, moved 20 to 30 miles from the ship in
any direction: a DR kept by log and compass for a day or two, as a
navigator starts a set from at times. It is drawn from a stream of its own
(the seed and "far"), so that the sets and their first DRs are the same
whether it is drawn or not.
"""

import math
import random
import sys

import ephem

from sight_population import J2000, observer
from sight_population_wide import sea_place, typed_true
from sight_rounds import EYE_M, PRESSURE_MB, TEMPERATURE_C, deg, lit_limb, moved, place, point, sextant

SEEDS = (("Tuning", 2861), ("Unseen", 9137))
NAVIGATORS = 300
SETS_EACH = 4
FIRST, LAST = ephem.Date("2015/1/1"), ephem.Date("2030/1/1")
ALTITUDES = (8, 82)
SPREAD_MINUTES = 90
FAR_MILES = (20, 30)


def up(name, lat, lon, t):
    """The apparent altitude of a body's centre from sea level, degrees, and the body."""
    b = getattr(ephem, name)()
    b.compute(observer(lat, lon, t))
    return deg(float(b.alt)), b


def moment(rng, lat, lon):
    """A moment by day with the Moon up and clear of the Sun, or None."""
    t = ephem.Date(FIRST + rng.uniform(0, LAST - FIRST - 1))
    sun_alt, sun = up("Sun", lat, lon, t)
    moon_alt, moon = up("Moon", lat, lon, t)
    if not (ALTITUDES[0] + 2 <= sun_alt <= ALTITUDES[1] - 2 and ALTITUDES[0] + 2 <= moon_alt <= ALTITUDES[1] - 2):
        return None
    if deg(float(ephem.separation(sun, moon))) < 20:
        return None
    return t


def sight(rng, name, limb, t, lat, lon):
    """Time (days from J2000, UT), sextant altitude (tenths of a minute),
    the azimuth typed; None where the limb is outside the altitudes taken."""
    p = place(name, t)
    h, az, _ = point(name, limb, p, lat, lon)
    if not ALTITUDES[0] <= deg(h) <= ALTITUDES[1]:
        return None
    return float(t) - J2000, int(round(sextant(h) * 600)), typed_true(rng, deg(az))


def one_set(rng, sun_limb):
    while True:
        lat, lon = sea_place(rng)
        start = moment(rng, lat, lon)
        if start is None:
            continue
        bodies = ["Sun"] * rng.randint(1, 3) + ["Moon"] * rng.randint(1, 2)
        times = sorted(ephem.Date(start + rng.uniform(0, SPREAD_MINUTES) * ephem.minute) for _ in bodies)
        rng.shuffle(bodies)
        sights = []
        for name, t in zip(bodies, times):
            if name == "Moon":
                limb = lit_limb(t, lat, lon)
                phase = ephem.Moon(t).moon_phase
            else:
                limb, phase = sun_limb, 0.0
            s = sight(rng, name, limb, t, lat, lon)
            if s is None or (name == "Moon" and deg(float(ephem.separation(*(
                    up(n, lat, lon, t)[1] for n in ("Sun", "Moon"))))) < 20):
                break
            sights.append(s + (name == "Moon", limb > 0, phase))
        else:
            off = rng.uniform(0, 20)
            dr_lat, dr_lon = moved(lat, lon, off, rng.uniform(0, 360))
            order = list(range(len(sights)))
            rng.shuffle(order)
            return (lat, lon), (dr_lat, dr_lon, off), sun_limb > 0, sights, order


def population(rng, far_rng):
    sets = []
    for _ in range(NAVIGATORS):
        habit = 1 if rng.random() < 0.25 else -1
        for k in range(SETS_EACH):
            sun_limb = habit if rng.random() < 0.9 else -habit
            ship, near, sun_upper, sights, order = one_set(rng, sun_limb)
            off = far_rng.uniform(*FAR_MILES)
            far = moved(ship[0], ship[1], off, far_rng.uniform(0, 360)) + (off,)
            sets.append((k == 0, near, far, sun_upper, sights, order))
    return sets


def main(seeds=SEEDS):
    print("// Generated by sights/tests/sight_population_sets.py with python3-ephem %s, seeds %s." %
          (ephem.__version__, " and ".join(str(seed) for _, seed in seeds)))
    print("// Do not edit. Sets of Sun and Moon sights by day, as navigators take them,")
    print("// from a ship between 60 S and 60 N in 2015-2029, each set reduced from one")
    print("// DR 0 to 20 miles off, and again from one 20 to 30 miles off; eye %.1f m," % EYE_M)
    print("// %.0f mb, %.0f C, no index error." % (PRESSURE_MB, TEMPERATURE_C))
    print("#pragma once\n\nnamespace sight_population_sets {\n")
    print("struct Sight {")
    print("  double ut;       // days from J2000.0, UT")
    print("  int hs;          // sextant altitude, tenths of a minute of arc")
    print("  int typed_az;    // the bearing typed, degrees true")
    print("  bool moon;       // the Moon; else the Sun")
    print("  bool upper;      // taken by the upper limb; else the lower")
    print("  double phase;    // the Moon's lit share of her disk; 0 for the Sun")
    print("};\n")
    print("struct Set {")
    print("  bool new_navigator;      // the first set of a navigator's run")
    print("  double dr_lat, dr_long;  // degrees, north and east positive")
    print("  double dr_off;           // miles from the ship to the DR")
    print("  double far_lat, far_long;  // another DR, degrees, north and east positive")
    print("  double far_off;          // miles from the ship to it, 20 to 30")
    print("  bool sun_upper;          // the set's Sun sights are by the upper limb")
    print("  int count;               // sights, in the order of their times")
    print("  Sight sights[5];")
    print("  int order[5];            // the columns in the order they are typed")
    print("};")
    for title, seed in seeds:
        rng, far_rng = random.Random(seed), random.Random("%d far" % seed)
        print("\n// Seed %d." % seed)
        print("inline constexpr Set %s[] = {" % title)
        for new, near, far, sun_upper, sights, order in population(rng, far_rng):
            body = ", ".join("{%.7f, %d, %d, %s, %s, %.3f}" % (
                s[0], s[1], s[2], "true" if s[3] else "false", "true" if s[4] else "false", s[5]) for s in sights)
            print("    {%s, %.5f, %.5f, %.2f, %.5f, %.5f, %.2f, %s, %d, {%s}, {%s}}," % (
                ("true" if new else "false",) + near + far + ("true" if sun_upper else "false", len(sights), body,
                ", ".join(str(k) for k in order))))
        print("};")
    print("\n}  // namespace sight_population_sets")


if __name__ == "__main__":
    if len(sys.argv) not in (1, 3):
        sys.exit("usage: sight_population_sets.py [tuning-seed unseen-seed]")
    main(SEEDS if len(sys.argv) == 1 else tuple(zip(("Tuning", "Unseen"), map(int, sys.argv[1:]))))
