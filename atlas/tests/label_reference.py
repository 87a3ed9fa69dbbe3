#!/usr/bin/python3
"""Independent places for the atlas's label and read-out tests.

Computed with Debian's python3-ephem (libastro) and printed as C++
constants: run

    /usr/bin/python3 atlas/tests/label_reference.py

The time and place are the atlas tests' own: 2026 January 1, 0h UT, seen
from 50 N, 4 W at sea level. ephem's places are apparent geocentric; its
altitudes are taken without refraction (pressure 0) and the refraction is
then added by Bennett's formula as published (G. G. Bennett, "The
calculation of astronomical refraction in marine navigation", Journal of
Navigation 35, 1982): R = cot(ha + 7.31 / (ha + 4.4)) minutes of arc for an
apparent altitude ha in degrees, solved here for the apparent altitude
whose true altitude ha - R is ephem's.

  - constellation labels: their fixed places (whole degrees of S.H.A. and
    declination, equinox B1875.0) as ephem fixed bodies of that epoch;
  - Izar (ephem's own star list), low in the north-east then.
"""

import math
import ephem

WHEN = "2026/1/1 00:00:00"
B1875 = ephem.Date(2405889.258550475 - 2415020)  # B1875.0 as a Dublin day number
LABELS = [("Corona Borealis", 123, 34), ("Hydra", 205, -20)]


def bennett_apparent(true_deg):
    ha = true_deg
    for _ in range(50):
        r = 1 / math.tan(math.radians(ha + 7.31 / (ha + 4.4))) / 60
        ha = true_deg + r
    return ha


def observer():
    o = ephem.Observer()
    o.lat, o.lon, o.elevation, o.pressure, o.date = "50", "-4", 0, 0, WHEN
    return o


def show(name, body):
    body.compute(observer())
    alt, az = math.degrees(body.alt), math.degrees(body.az)
    sha = (360 - math.degrees(body.ra)) % 360
    print('  {"%s", %.4f, %.4f, %.4f, %.4f, %.4f},' %
          (name, alt, bennett_apparent(alt), az, sha, math.degrees(body.dec)))


print("// python3-ephem %s: name, true altitude, apparent altitude (Bennett), azimuth," % ephem.__version__)
print("// S.H.A. and declination of date, degrees")
for name, sha, dec in LABELS:
    f = ephem.FixedBody()
    f._ra, f._dec, f._epoch = math.radians(360 - sha), math.radians(dec), B1875
    show(name, f)
show("Izar", ephem.star("Izar"))
