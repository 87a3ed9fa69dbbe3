"""The Earth's main magnetic field at a place from a spherical-harmonic
model, for the sight generators' variation (igrf_variation.py,
wmm_variation.py): a small synthesis of their own, apart from the
program's.

A model is its Schmidt semi-normalised coefficients g and h in nanotesla,
keyed by degree and order (n, m), at the reference radius 6371.2 km. The
place is geodetic on the WGS-84 ellipsoid; the field is summed in
geocentric spherical co-ordinates and turned back to the geodetic
vertical.
"""

import math

A2, B2 = 40680631.6, 40408296.0  # WGS-84 semi-axes squared, km^2
R_REF = 6371.2                    # the models' reference radius, km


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


def field(g, h, lat_deg, lon_deg, alt_km=0.0):
    """North, east and down components (nT) against the geodetic vertical, at
    a height of alt_km above the ellipsoid."""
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


def declination(north, east):
    """Degrees, east positive, of the field's horizontal components."""
    return math.degrees(math.atan2(east, north))


class Model:
    """A model whose coefficients at a decimal year are given by
    coefficients(year), returning g and h."""

    def __init__(self, coefficients):
        self._coefficients = coefficients

    def field(self, year, lat_deg, lon_deg, alt_km=0.0):
        """North, east and down components (nT) against the geodetic vertical."""
        g, h = self._coefficients(year)
        return field(g, h, lat_deg, lon_deg, alt_km)

    def variation(self, year, lat_deg, lon_deg):
        """Degrees, east positive, at sea level."""
        north, east, _ = self.field(year, lat_deg, lon_deg)
        return declination(north, east)
