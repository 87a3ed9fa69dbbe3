#!/usr/bin/env python3
"""Writes magvar/mag_blocks.cpp: the fixed data blocks of the magnetic
variation library Orlin0.

Usage:
    python3 tools/igrf/make_mag_blocks.py IGRF11_COEFFS > magvar/mag_blocks.cpp

IGRF11_COEFFS is the published IGRF-11 coefficient table (igrf11coeffs.txt,
IAGA 2010: DGRF/IGRF 1900.0-2010.0 and the 2010-15 secular variation). The
seven historical degree-4 models come from historical_deg4.txt beside this
script, the World Magnetic Models 2015 (its 2019 revision), 2020 and 2025
from the pinned copies in wmm/ (checked against wmm/SHA256SUMS before they
are read). The two recursion-factor tables are defined by formula and
computed here, so that the library takes no square root while it sums.

Blocks, by id (32-bit floats unless stated):
    101        D(n) = sqrt((2n-1)/(2n)), n = 0..12 (0 for n < 2), 64-bit
    102        K0(m,n) = sqrt((n-1)^2 - m^2), K1(m,n) = 1/sqrt(n^2 - m^2)
               for 2 <= n <= 12, 0 <= m <= n-1 (else 0); index m + 14n + 196k,
               k = 0 for K0, 1 for K1, 2 a zero plane; 588 values, 64-bit
    103..122   main field 1900..1995 (id = year/5 - 277), list order, degree 10
    123        main field 2000, list order, degree 13
    126..131   main field 1600..1850 (id = year/50 + 94), degree-4 order
    132        main field 1890, degree-4 order
    134, 135   main field 2005, g then h, 14 x 14 block (n + 14m)
    136, 137   main field 2010, g then h, 14 x 14 block
    138, 139   secular variation 2010-15, g then h, nT/year, 14 x 14 block
    140..143   WMM2015 (2019 revision), epoch 2015.0: main field g, h, then
               its secular variation g, h (nT/year), 14 x 14 blocks, degree 12
    144..147   WMM2020, epoch 2020.0, the same four blocks
    148..151   WMM2025, epoch 2025.0, the same four blocks

List order: for n = 1..N: g(n,0), g(n,1), h(n,1), ..., g(n,n), h(n,n).
Degree-4 order: g(n,m) for n = 1..4, m = 0..n, then h(n,m) in the same
places (h(n,0) = 0).

The output is deterministic: the same inputs give the same bytes.
"""

import hashlib
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def read_igrf(path):
    """Returns ({(gh, n, m): {column: text}}, [column names])."""
    coeffs = {}
    columns = None
    with open(path, encoding="ascii") as f:
        for line in f:
            parts = line.split()
            if not parts or parts[0].startswith("#"):
                continue
            if parts[0] == "g/h":
                columns = parts[3:]
                continue
            if parts[0] not in ("g", "h"):
                continue  # the row naming IGRF/DGRF per column
            if columns is None or len(parts) != 3 + len(columns):
                sys.exit(f"{path}: unexpected row: {line.strip()}")
            key = (parts[0], int(parts[1]), int(parts[2]))
            coeffs[key] = dict(zip(columns, parts[3:]))
    if columns is None:
        sys.exit(f"{path}: no column heading row")
    return coeffs, columns


def read_historical(path):
    """Returns ({year: {(gh, n, m): text}}, [years])."""
    models = {}
    years = None
    with open(path, encoding="ascii") as f:
        for line in f:
            parts = line.split()
            if not parts:
                continue
            if parts[0] == "#":
                if len(parts) > 2 and parts[1] == "coef":
                    years = [int(y) for y in parts[2:]]
                continue
            name = parts[0]
            key = (name[0], int(name[1]), int(name[2]))
            if years is None or len(parts) != 1 + len(years):
                sys.exit(f"{path}: unexpected row: {line.strip()}")
            for year, value in zip(years, parts[1:]):
                models.setdefault(year, {})[key] = value
    return models, years


# The World Magnetic Models: (file in wmm/, epoch, first block id, name).
WMM_MODELS = (("wmm-2015v2.json", "2015", 140, "WMM2015 (2019 revision)"),
              ("wmm-2020.json", "2020", 144, "WMM2020"),
              ("wmm-2025.json", "2025", 148, "WMM2025"))
WMM_DEGREE = 12


def check_pinned(folder):
    """Every file SHA256SUMS names must have the checksum it gives."""
    sums = os.path.join(folder, "SHA256SUMS")
    with open(sums, encoding="ascii") as f:
        for line in f:
            parts = line.split()
            if not parts:
                continue
            if len(parts) != 2:
                sys.exit(f"{sums}: unexpected row: {line.strip()}")
            digest, name = parts
            if sha256(os.path.join(folder, name)) != digest:
                sys.exit(f"{folder}/{name}: checksum differs from SHA256SUMS")


def read_wmm(path, epoch):
    """Returns {(gh, n, m): text} for the main field and the same for the
    secular variation, the numbers as the file writes them."""
    with open(path, encoding="ascii") as f:
        model = json.load(f, parse_float=str, parse_int=str)
    if str(model["epoch"]) != epoch:
        sys.exit(f"{path}: epoch {model['epoch']}, expected {epoch}")
    if str(model["n_max"]) != str(WMM_DEGREE) or str(model["n_max_sec_var"]) != str(WMM_DEGREE):
        sys.exit(f"{path}: not of degree {WMM_DEGREE}")
    count = WMM_DEGREE * (WMM_DEGREE + 3) // 2 + 1  # index n(n+1)/2 + m, 0 unused
    out = []
    for (g_key, h_key) in (("main_field_coeff_g", "main_field_coeff_h"),
                           ("secular_var_coeff_g", "secular_var_coeff_h")):
        g, h = model[g_key], model[h_key]
        if len(g) != count or len(h) != count:
            sys.exit(f"{path}: {g_key} or {h_key} does not hold {count} values")
        coeffs = {}
        for n in range(1, WMM_DEGREE + 1):
            for m in range(0, n + 1):
                i = n * (n + 1) // 2 + m
                coeffs[("g", n, m)] = g[i]
                if m == 0:
                    if float(h[i]) != 0.0:
                        sys.exit(f"{path}: {h_key}[{i}] (h({n},0)) is not 0")
                else:
                    coeffs[("h", n, m)] = h[i]
        out.append(coeffs)
    return out


def value_of(coeffs, gh, n, m, column):
    if gh == "h" and m == 0:
        return "0"
    row = coeffs.get((gh, n, m))
    if row is None:
        sys.exit(f"missing coefficient {gh}({n},{m}) for {column}")
    return row if column is None else row[column]


def list_order(coeffs, column, degree):
    out = []
    for n in range(1, degree + 1):
        out.append(value_of(coeffs, "g", n, 0, column))
        for m in range(1, n + 1):
            out.append(value_of(coeffs, "g", n, m, column))
            out.append(value_of(coeffs, "h", n, m, column))
    return out


def square_block(coeffs, gh, column, degree=13):
    out = ["0"] * 196
    for n in range(1, degree + 1):
        for m in range(0, n + 1):
            if gh == "h" and m == 0:
                continue
            out[n + 14 * m] = value_of(coeffs, gh, n, m, column)
    return out


def degree4_order(model):
    g = [model[("g", n, m)] for n in range(1, 5) for m in range(0, n + 1)]
    h = ["0" if m == 0 else model[("h", n, m)]
         for n in range(1, 5) for m in range(0, n + 1)]
    return g + h


def float_literal(text):
    """A decimal value as written in the table, as a C++ float literal: the
    compiler rounds it to the nearest 32-bit float, as stored."""
    float(text)  # refuses anything that is not a number
    if "." not in text and "e" not in text.lower():
        text += ".0"
    return text + "f"


def double_literal(x):
    return repr(float(x))  # shortest text that reads back to the same double


def diag_factors():
    return [0.0, 0.0] + [math.sqrt((2 * n - 1) / (2 * n)) for n in range(2, 13)]


def recursion_factors():
    out = [0.0] * (14 * 14 * 3)
    for n in range(2, 13):
        for m in range(0, n):
            out[m + 14 * n] = math.sqrt((n - 1) ** 2 - m ** 2)
            out[m + 14 * n + 196] = 1.0 / math.sqrt(n * n - m * m)
    return out


def emit_array(lines, ctype, name, values, per_line):
    lines.append(f"constexpr {ctype} {name}[] = {{")
    for i in range(0, len(values), per_line):
        lines.append("    " + ", ".join(values[i:i + per_line]) + ",")
    lines.append("};")


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    igrf_path = sys.argv[1]
    hist_path = os.path.join(HERE, "historical_deg4.txt")
    wmm_dir = os.path.join(HERE, "wmm")
    coeffs, columns = read_igrf(igrf_path)
    historical, hist_years = read_historical(hist_path)
    check_pinned(wmm_dir)

    blocks = []  # (id, ctype, values, expected count, comment)
    blocks.append((101, "double", [double_literal(x) for x in diag_factors()], 13,
                   "diagonal factors D(n) = sqrt((2n-1)/(2n)), n = 0..12"))
    blocks.append((102, "double", [double_literal(x) for x in recursion_factors()], 588,
                   "K0(m,n) = sqrt((n-1)^2-m^2), K1(m,n) = 1/sqrt(n^2-m^2); m + 14n + 196k"))
    for year in range(1900, 2000, 5):
        blocks.append((year // 5 - 277, "float",
                       [float_literal(v) for v in list_order(coeffs, f"{year}.0", 10)], 120,
                       f"main field {year}.0, list order, degree 10"))
    blocks.append((123, "float",
                   [float_literal(v) for v in list_order(coeffs, "2000.0", 13)], 195,
                   "main field 2000.0, list order, degree 13"))
    for year in hist_years:
        block_id = 132 if year == 1890 else year // 50 + 94
        blocks.append((block_id, "float",
                       [float_literal(v) for v in degree4_order(historical[year])], 28,
                       f"main field {year}.0, degree-4 order"))
    for (gid, column, what) in ((134, "2005.0", "main field 2005.0"),
                                (136, "2010.0", "main field 2010.0"),
                                (138, "2010-15", "secular variation 2010-15, nT/year")):
        for (block_id, gh) in ((gid, "g"), (gid + 1, "h")):
            blocks.append((block_id, "float",
                           [float_literal(v) for v in square_block(coeffs, gh, column)], 196,
                           f"{what}, {gh}, 14 x 14 block (n + 14m)"))
    for (name, epoch, first_id, title) in WMM_MODELS:
        main_field, rate = read_wmm(os.path.join(wmm_dir, name), epoch)
        for (offset, model, what) in ((0, main_field, "main field"),
                                      (2, rate, "secular variation, nT/year")):
            for (k, gh) in enumerate(("g", "h")):
                blocks.append((first_id + offset + k, "float",
                               [float_literal(v) for v in
                                square_block(model, gh, None, WMM_DEGREE)], 196,
                               f"{title}, epoch {epoch}.0, {what}, {gh}, "
                               f"14 x 14 block (n + 14m), degree {WMM_DEGREE}"))
    blocks.sort(key=lambda b: b[0])

    lines = [
        "// Generated by tools/igrf/make_mag_blocks.py; do not edit by hand.",
        "// Inputs:",
        f"//   igrf11coeffs.txt (IGRF-11, IAGA 2010), sha256 {sha256(igrf_path)}",
        f"//   tools/igrf/historical_deg4.txt, sha256 {sha256(hist_path)}",
    ] + [
        f"//   tools/igrf/wmm/{name}, sha256 {sha256(os.path.join(wmm_dir, name))}"
        for (name, _, _, _) in WMM_MODELS
    ] + [
        "// The recursion factors (101, 102) are computed from their formulas.",
        "",
        '#include "magvar/mag_blocks.h"',
        "",
        "#include <iterator>",
        "",
        "namespace mv::magblocks {",
        "namespace {",
        "",
    ]
    for (block_id, ctype, values, count, comment) in blocks:
        if len(values) != count:
            sys.exit(f"block {block_id}: {len(values)} values, expected {count}")
        lines.append(f"// {block_id}: {comment}")
        emit_array(lines, ctype, f"Block_{block_id}", values, 4 if ctype == "double" else 8)
        lines.append(f"static_assert(std::size(Block_{block_id}) == {count});")
        lines.append(f"static_assert(sizeof(Block_{block_id}) == {count} * {8 if ctype == 'double' else 4});")
        lines.append("")
    lines.append("constexpr Mag_Block Blocks[] = {")
    for (block_id, _, _, _, _) in blocks:
        lines.append(f"    {{{block_id}, Block_{block_id}, sizeof(Block_{block_id})}},")
    lines.append("};")
    lines.append(f"static_assert(std::size(Blocks) == {len(blocks)});")
    lines.append("")
    lines.append("}  // namespace")
    lines.append("")
    lines.append("std::span<const Mag_Block> All_Mag_Blocks() { return Blocks; }")
    lines.append("")
    lines.append("}  // namespace mv::magblocks")
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
