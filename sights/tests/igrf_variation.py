"""Magnetic variation at sea level from the IGRF-11 coefficients, for the
sight generators: a small synthesis of its own (field_synthesis.py), apart
from the program's.

The coefficients are read from the published table kept beside this file
(igrf11coeffs.txt, IAGA 2010, sha256 216e76c8...d1469ee4605: Schmidt
semi-normalised g and h in nanotesla for the models 1900.0 to 2010.0, and
the 2010-15 secular variation in nanotesla a year). A date after 2010.0
takes the 2010 model and the secular variation carried on; between two
models the coefficients go linearly. Checked against the official
synthesis program's own sample output (sample_out_IGRF11.txt) by running
this file.
"""

import os

import field_synthesis

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "igrf11coeffs.txt")


def _read(path):
    epochs, g, h = None, {}, {}
    with open(path) as f:
        for line in f:
            w = line.split()
            if not w or w[0] not in ("g", "h", "g/h"):
                continue
            if w[0] == "g/h":
                epochs = [float(e) for e in w[3:-1]]
                continue
            n, m = int(w[1]), int(w[2])
            (g if w[0] == "g" else h)[(n, m)] = [float(v) for v in w[3:]]
    return epochs, g, h


_EPOCHS, _G, _H = _read(TABLE)


def _coefficients(year):
    """g and h of degree and order up to 13 at a decimal year."""
    last = _EPOCHS[-1]
    if year >= last:
        return ({k: v[-2] + v[-1] * (year - last) for k, v in _G.items()},
                {k: v[-2] + v[-1] * (year - last) for k, v in _H.items()})
    i = max(k for k, e in enumerate(_EPOCHS) if e <= year)
    f = (year - _EPOCHS[i]) / (_EPOCHS[i + 1] - _EPOCHS[i])
    return ({k: v[i] + f * (v[i + 1] - v[i]) for k, v in _G.items()},
            {k: v[i] + f * (v[i + 1] - v[i]) for k, v in _H.items()})


# field(year, lat, lon, alt_km): north, east and down components (nT);
# variation(year, lat, lon): degrees, east positive.
_MODEL = field_synthesis.Model(_coefficients)
field, variation = _MODEL.field, _MODEL.variation


if __name__ == "__main__":
    # The official program's samples (declination to the minute), at the
    # heights given in kilometres or metres.
    for year, alt_km, lat, lon, want in [(2014.5, 100, 70.3, 30.8, 13 + 51 / 60),
                                         (2011.5, 1.042, 70.3, 30.8, 14 + 11 / 60),
                                         (2013 + 96 / 365, 1.3, 48.123, 16.123, 3 + 33 / 60),
                                         (2010.0, 0, 0.0, 0.0, -(6 + 6 / 60)),
                                         (2015.0, 0, 0.0, 0.0, -(5 + 26 / 60))]:
        north, east, _ = field(year, lat, lon, alt_km)
        got = field_synthesis.declination(north, east)
        print("%.4f %6.1f %7.3f %7.3f  %+.3f against %+.3f" % (year, alt_km, lat, lon, got, want))
