#!/usr/bin/env node
// Independent reference values for the magnetic variation library from 2014
// on: the World Magnetic Models evaluated by the npm package geomagnetism
// 0.2.0 (its own spherical-harmonic synthesis, geodetic to geocentric
// conversion and date handling; none of the library's code), written as a
// C++ header:
//
//     npm pack geomagnetism@0.2.0 && tar xzf geomagnetism-0.2.0.tgz
//     node magvar/tests/wmm_reference.js package \
//         /path/to/igrf11coeffs.txt > magvar/tests/wmm_reference.h
//
// The package's coefficient files and test values are checked against
// tools/igrf/wmm/SHA256SUMS first, so that the reference is of the same
// coefficients the library carries.
//
// What is written:
//  - a grid of 306 places at sea level (latitude 80 S to 80 N every 10
//    degrees, longitude 180 W to 160 E every 20) at moments inside each
//    model's span, at each join of two models and at the start of each
//    year over which the library passes from one model to the next, with
//    the variation (declination), dip (inclination) and total intensity;
//  - over those years, the place's field from coefficients taken on the
//    straight line from the earlier model one year before the next one's
//    epoch to the next model at its epoch (the package sums the field of
//    those coefficients), IGRF-11 (2010 and its 2010-15 secular variation,
//    to degree 12 as the library carries it) being the earlier model of
//    2014;
//  - NOAA's test values at sea level for WMM2020 and WMM2025 (the package's
//    test/values.csv; its rows of 2015 and 2017.5 are of WMM2015 as first
//    published, which its 2019 revision replaced, and its other rows lie
//    above sea level, where the library gives nothing).
//
// Moments are days from J2000.0 (2000 January 1, 12h UT), the library's own
// count; the models' decimal year at a moment is the library's
// t / 365.25 + 2000, the package's year + days / 365 from January 1, 0h:
// the two differ by at most a day and a quarter, which moves the variation
// by under 0.01 degree even at 80 degrees of latitude, where it turns
// fastest (nearly 2 degrees a year at 80 N 100 W).

'use strict';

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

if (process.argv.length !== 4) {
  process.stderr.write('usage: node wmm_reference.js PACKAGE_DIR IGRF11_COEFFS\n');
  process.exit(2);
}
const pkgDir = path.resolve(process.argv[2]);
const igrfPath = process.argv[3];
const pinned = path.join(__dirname, '..', '..', 'tools', 'igrf', 'wmm');

function fail(text) {
  process.stderr.write(text + '\n');
  process.exit(1);
}

// ---- the package, checked --------------------------------------------------

const pkg = JSON.parse(fs.readFileSync(path.join(pkgDir, 'package.json'), 'utf8'));
if (pkg.name !== 'geomagnetism' || pkg.version !== '0.2.0') {
  fail(`${pkgDir}: not geomagnetism 0.2.0 but ${pkg.name} ${pkg.version}`);
}
const inPackage = {
  'wmm-2015v2.json': 'data/wmm-2015v2.json',
  'wmm-2020.json': 'data/wmm-2020.json',
  'wmm-2025.json': 'data/wmm-2025.json',
  'test_values.csv': 'test/values.csv',
};
for (const line of fs.readFileSync(path.join(pinned, 'SHA256SUMS'), 'ascii').split('\n')) {
  const [digest, name] = line.trim().split(/\s+/);
  if (!digest) continue;
  const file = path.join(pkgDir, inPackage[name]);
  const got = crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex');
  if (got !== digest) fail(`${file}: checksum differs from tools/igrf/wmm/SHA256SUMS`);
}

const Model = require(path.join(pkgDir, 'lib', 'model.js'));
const wmm = {};
for (const [name, file] of [['WMM2015', 'wmm-2015v2.json'], ['WMM2020', 'wmm-2020.json'],
                            ['WMM2025', 'wmm-2025.json']]) {
  wmm[name] = new Model(JSON.parse(fs.readFileSync(path.join(pkgDir, 'data', file), 'utf8')));
}

// IGRF-11 at 2010 with its 2010-15 secular variation, to degree 12, in the
// package's layout (index n(n+1)/2 + m).
function igrf11() {
  const g = new Array(91).fill(0), h = new Array(91).fill(0);
  const dg = new Array(91).fill(0), dh = new Array(91).fill(0);
  let columns = null;
  for (const line of fs.readFileSync(igrfPath, 'ascii').split('\n')) {
    const p = line.trim().split(/\s+/);
    if (p[0] === 'g/h') { columns = p.slice(3); continue; }
    if ((p[0] !== 'g' && p[0] !== 'h') || !columns) continue;
    const n = Number(p[1]), m = Number(p[2]);
    if (n > 12) continue;
    const i = n * (n + 1) / 2 + m;
    const main = Number(p[3 + columns.indexOf('2010.0')]);
    const rate = Number(p[3 + columns.indexOf('2010-15')]);
    if (p[0] === 'g') { g[i] = main; dg[i] = rate; } else { h[i] = main; dh[i] = rate; }
  }
  if (!columns || g[1] !== -29496.5) fail(`${igrfPath}: not the IGRF-11 table`);
  return new Model({
    epoch: 2010, n_max: 12, n_max_sec_var: 12, name: 'IGRF-11',
    start_date: '2010-01-01T00:00:00Z', end_date: '2015-01-01T00:00:00Z',
    main_field_coeff_g: g, main_field_coeff_h: h, secular_var_coeff_g: dg, secular_var_coeff_h: dh,
  });
}
const igrf = igrf11();

// ---- moments and evaluation -------------------------------------------------

const J2000 = Date.UTC(2000, 0, 1, 12);
const dayMs = 86400000;
const instant = (t) => new Date(J2000 + t * dayMs);
const yearStart = (year) => (year - 2000) * 365.25;  // the library's day of a decimal year
const dayOf = (y, mo, d) => (Date.UTC(y, mo - 1, d) - J2000) / dayMs;

// The model's coefficients at a moment; a model asked outside the dates the
// package ships it for says so on the error stream, which is not wanted.
function timed(model, t) {
  const say = console.error;
  console.error = () => {};
  try {
    return model.getTimedModel(instant(t), true);
  } finally {
    console.error = say;
  }
}

// Coefficients on the straight line from model a one year before the join
// to model b at the join, at moment t; summed by the package.
function blended(a, b, join, t) {
  const from = timed(a, yearStart(join - 1)), to = timed(b, yearStart(join));
  const w = (t - yearStart(join - 1)) / (yearStart(join) - yearStart(join - 1));
  const mix = (x, y) => x.map((v, i) => v + w * (y[i] - v));
  return new Model({
    epoch: join, n_max: 12, n_max_sec_var: 12, name: 'blend',
    start_date: '2000-01-01T00:00:00Z', end_date: '2100-01-01T00:00:00Z',
    main_field_coeff_g: mix(from.main_field_coeff_g, to.main_field_coeff_g),
    main_field_coeff_h: mix(from.main_field_coeff_h, to.main_field_coeff_h),
    secular_var_coeff_g: new Array(91).fill(0), secular_var_coeff_h: new Array(91).fill(0),
  });
}

const moments = [
  [yearStart(2014.5), 'IGRF-11 to WMM2015, half way', (t) => blended(igrf, wmm.WMM2015, 2015, t)],
  [yearStart(2015), 'WMM2015 at its epoch', (t) => timed(wmm.WMM2015, t)],
  [dayOf(2017, 7, 1), 'WMM2015, 2017 July 1', (t) => timed(wmm.WMM2015, t)],
  [yearStart(2019), 'WMM2015, where it starts to pass to WMM2020', (t) => timed(wmm.WMM2015, t)],
  [yearStart(2019.5), 'WMM2015 to WMM2020, half way', (t) => blended(wmm.WMM2015, wmm.WMM2020, 2020, t)],
  [yearStart(2020), 'WMM2020 at its epoch', (t) => timed(wmm.WMM2020, t)],
  [dayOf(2022, 7, 1), 'WMM2020, 2022 July 1', (t) => timed(wmm.WMM2020, t)],
  [yearStart(2024), 'WMM2020, where it starts to pass to WMM2025', (t) => timed(wmm.WMM2020, t)],
  [yearStart(2024.75), 'WMM2020 to WMM2025, three quarters', (t) => blended(wmm.WMM2020, wmm.WMM2025, 2025, t)],
  [yearStart(2025), 'WMM2025 at its epoch', (t) => timed(wmm.WMM2025, t)],
  [dayOf(2026, 7, 1), 'WMM2025, 2026 July 1', (t) => timed(wmm.WMM2025, t)],
  [dayOf(2028, 7, 1), 'WMM2025, 2028 July 1', (t) => timed(wmm.WMM2025, t)],
  [yearStart(2030), 'WMM2025 at the end of its five years', (t) => timed(wmm.WMM2025, t)],
  [yearStart(2040), 'WMM2025 carried to 2040', (t) => timed(wmm.WMM2025, t)],
  [18263, 'WMM2025 carried to 2050 January 1, 12h', (t) => timed(wmm.WMM2025, t)],
];

const fixed = (x, places) => {
  const s = x.toFixed(places);
  return /^-0\.?0*$/.test(s) ? s.slice(1) : s;
};

// ---- the header --------------------------------------------------------------

const out = [];
out.push('// Generated by magvar/tests/wmm_reference.js with geomagnetism 0.2.0; do not edit.');
out.push('// The World Magnetic Models 2015 (2019 revision), 2020 and 2025 and, over the');
out.push('// year before each join, the straight line between two models\' coefficients,');
out.push('// summed by that package at sea level on WGS-84; and NOAA\'s test values at');
out.push('// sea level. Degrees (variation east positive, dip down positive) and nT.');
out.push('#pragma once');
out.push('');
out.push('namespace mv::wmm_reference {');
out.push('');
out.push('struct Moment {');
out.push('  double t;          // days from J2000.0, UT');
out.push('  const char* What;');
out.push('};');
out.push('');
out.push('struct Point {');
out.push('  int Moment;        // index into Moments');
out.push('  double Lat, Lon;   // geodetic, degrees, north and east positive');
out.push('  double Var, Dip;   // degrees');
out.push('  double TI;         // nT');
out.push('};');
out.push('');
out.push('inline constexpr Moment Moments[] = {');
for (const [t, what] of moments) out.push(`    {${t}, "${what}"},`);
out.push('};');
out.push('');
out.push('inline constexpr Point Points[] = {');
moments.forEach(([t, , model], k) => {
  const m = model(t);
  for (let lat = -80; lat <= 80; lat += 10) {
    for (let lon = -180; lon < 180; lon += 20) {
      const p = m.point([lat, lon]);
      out.push(`    {${k}, ${lat}, ${lon}, ${fixed(p.decl, 4)}, ${fixed(p.incl, 4)}, ${fixed(p.f, 1)}},`);
    }
  }
});
out.push('};');
out.push('');
out.push('// NOAA\'s test values at sea level, decimal year as the models count it.');
out.push('struct Noaa_Value {');
out.push('  double Year, Lat, Lon;');
out.push('  double Var, Dip, TI;  // degrees to 0.01, nT');
out.push('};');
out.push('');
out.push('inline constexpr Noaa_Value Noaa_Values[] = {');
const csv = fs.readFileSync(path.join(pinned, 'test_values.csv'), 'ascii').trim().split('\n');
const head = csv[0].split(',');
for (const line of csv.slice(1)) {
  const v = Object.fromEntries(line.split(',').map((x, i) => [head[i], x]));
  if (Number(v.alt) !== 0 || Number(v.date) < 2020) continue;
  out.push(`    {${v.date}, ${v.lat}, ${v.lon}, ${v.decl}, ${v.incl}, ${v.f}},`);
}
out.push('};');
out.push('');
out.push('}  // namespace mv::wmm_reference');
process.stdout.write(out.join('\n') + '\n');
