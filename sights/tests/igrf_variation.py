"""Magnetic variation at sea level from the IGRF-11 coefficients, for the
sight generators: a small synthesis of its own, apart from the program's.

The coefficients are read from the published table (igrf11coeffs.txt:
Schmidt semi-normalised g and h in nanotesla for the models 1900.0 to
2010.0, and the 2010-15 secular variation in nanotesla a year). A date
after 2010.0 takes the 2010 model and the secular variation carried on;
between two models the coefficients go linearly. The place is geodetic
on the WGS-84 ellipsoid; the field is summed in geocentric spherical
co-ordinates and turned back to the geodetic vertical. Checked against the
official synthesis program's own sample output (sample_out_IGRF11.txt) by
running this file.
"""

import math
import os

A2, B2 = 40680631.6, 40408296.0  # WGS-84 semi-axes squared, km^2
R_REF = 6371.2                    # the model's reference radius, km
TABLE = os.environ.get("IGRF11_COEFFS", "/work/shared/data/igrf11/igrf11coeffs.txt")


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


def _schmidt(n, m, theta):
    """Schmidt semi-normalised associated Legendre function of cos(theta)."""
    x, s = math.cos(theta), math.sin(theta)
    pmm = 1.0
    for k in range(1, m + 1):
        pmm *= (2 * k - 1) * s
    if n == m:
        p = pmm
    else:
        p0, p1 = pmm, x * (2 * m + 1) * pmm
        for k in range(m + 2, n + 1):
            p0, p1 = p1, ((2 * k - 1) * x * p1 - (k + m - 1) * p0) / (k - m)
        p = p1
    norm = math.sqrt((1 if m == 0 else 2) * math.factorial(n - m) / math.factorial(n + m))
    return norm * p


def field(year, lat_deg, lon_deg, alt_km=0.0):
    """North, east and down components (nT) against the geodetic vertical."""
    g, h = _coefficients(year)
    lat, lon = math.radians(lat_deg), math.radians(lon_deg)
    ct, st = math.sin(lat), math.cos(lat)
    one, two = A2 * st * st, B2 * ct * ct
    rho = math.sqrt(one + two)
    r = math.sqrt(alt_km * (alt_km + 2 * rho) + (A2 * one + B2 * two) / (one + two))
    cd, sd = (alt_km + rho) / r, (A2 - B2) / rho * ct * st / r
    theta = math.atan2(st * cd + ct * sd, ct * cd - st * sd)  # geocentric colatitude
    x = y = z = 0.0
    dt = 1e-6
    for (n, m), gnm in g.items():
        hnm = h.get((n, m), 0.0)
        ar = (R_REF / r) ** (n + 2)
        c, s = math.cos(m * lon), math.sin(m * lon)
        p = _schmidt(n, m, theta)
        dp = (_schmidt(n, m, theta + dt) - _schmidt(n, m, theta - dt)) / (2 * dt)
        x += ar * (gnm * c + hnm * s) * dp
        if m:
            y += ar * m * (gnm * s - hnm * c) * p / math.sin(theta)
        z -= ar * (n + 1) * (gnm * c + hnm * s) * p
    return x * cd + z * sd, y, z * cd - x * sd


def variation(year, lat_deg, lon_deg):
    """Degrees, east positive."""
    north, east, _ = field(year, lat_deg, lon_deg)
    return math.degrees(math.atan2(east, north))


if __name__ == "__main__":
    # The official program's samples (declination to the minute), at the
    # heights given in kilometres or metres.
    for year, alt_km, lat, lon, want in [(2014.5, 100, 70.3, 30.8, 13 + 51 / 60),
                                         (2011.5, 1.042, 70.3, 30.8, 14 + 11 / 60),
                                         (2013 + 96 / 365, 1.3, 48.123, 16.123, 3 + 33 / 60),
                                         (2010.0, 0, 0.0, 0.0, -(6 + 6 / 60)),
                                         (2015.0, 0, 0.0, 0.0, -(5 + 26 / 60))]:
        north, east, _ = field(year, lat, lon, alt_km)
        got = math.degrees(math.atan2(east, north))
        print("%.4f %6.1f %7.3f %7.3f  %+.3f against %+.3f" % (year, alt_km, lat, lon, got, want))
