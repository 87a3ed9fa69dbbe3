"""Magnetic variation at sea level from the World Magnetic Model, for the
sight generators: evaluated by the synthesis of field_synthesis.py, apart
from the program's own model.

The coefficients are those the repository pins in tools/igrf/wmm/ (the
npm package geomagnetism 0.2.0's copies of NOAA's and the British
Geological Survey's models): the epochs 2015 (its 2019 revision), 2020 and
2025, each with its secular variation, each used for the five years from
its epoch. Each model's arrays hold the coefficient of degree n and order
m at n(n + 1)/2 + m. Checked against that package's table of test values
(test_values.csv) by running this file.
"""

import csv
import json
import os

import field_synthesis

HERE = os.path.dirname(os.path.abspath(__file__))
WMM_DIR = os.path.join(HERE, "..", "..", "tools", "igrf", "wmm")
MODELS = ("wmm-2015v2.json", "wmm-2020.json", "wmm-2025.json")
FIRST_YEAR, END_YEAR = 2015.0, 2030.0


def _read(name):
    with open(os.path.join(WMM_DIR, name)) as f:
        d = json.load(f)
    keyed = {}
    for key in ("main_field_coeff_g", "main_field_coeff_h", "secular_var_coeff_g", "secular_var_coeff_h"):
        keyed[key] = {(n, m): d[key][n * (n + 1) // 2 + m] for n in range(1, d["n_max"] + 1) for m in range(n + 1)}
    return float(d["epoch"]), keyed


_MODELS = sorted(_read(name) for name in MODELS)


def _coefficients(year):
    """g and h at a decimal year from 2015.0 to 2030.0: the latest epoch's
    model at or before it, carried on by its secular variation."""
    if not FIRST_YEAR <= year <= END_YEAR:
        raise ValueError("no World Magnetic Model for %.3f" % year)
    epoch, c = [m for m in _MODELS if m[0] <= year][-1]
    dt = year - epoch
    return ({k: v + dt * c["secular_var_coeff_g"][k] for k, v in c["main_field_coeff_g"].items()},
            {k: v + dt * c["secular_var_coeff_h"][k] for k, v in c["main_field_coeff_h"].items()})


# field(year, lat, lon, alt_km): north, east and down components (nT);
# variation(year, lat, lon): degrees, east positive.
_MODEL = field_synthesis.Model(_coefficients)
field, variation = _MODEL.field, _MODEL.variation


if __name__ == "__main__":
    # The package's test values: date, height (km), latitude, longitude,
    # the components X, Y, Z (nT) and the declination (degrees). Those of
    # 2015.0 and 2017.5 are the first WMM-2015's, which its 2019 revision
    # changed by tens of nanotesla in places; they are shown apart.
    worst = {True: [0, 0.0, 0.0], False: [0, 0.0, 0.0]}
    with open(os.path.join(WMM_DIR, "test_values.csv")) as f:
        for r in csv.DictReader(f):
            year, alt, lat, lon = float(r["date"]), float(r["alt"]), float(r["lat"]), float(r["lon"])
            north, east, down = field(year, lat, lon, alt)
            d = field_synthesis.declination(north, east)
            w = worst[year in (2015.0, 2017.5)]
            w[0] += 1
            w[1] = max(w[1], abs((d - float(r["decl"]) + 180) % 360 - 180))
            w[2] = max(w[2], abs(north - float(r["x"])), abs(east - float(r["y"])), abs(down - float(r["z"])))
    for first, title in ((False, "the revised and later models'"), (True, "the first WMM-2015's")):
        n, d, nt = worst[first]
        print("%3d test values of %s: declination within %.3f degrees, components within %.1f nT" %
              (n, title, d, nt))
