#!/usr/bin/env python3
"""Writes the sample pointings beside this script.

pointings-day.csv: one day from MJD 60676.0 (2025-01-01 0h) every 5 minutes,
289 rows, in ra,dec,pa form (degrees).  The observatory visits seven targets
in turn, one per orbit of about 95 minutes (19 rows), with a small dither
about each target and a slow roll drift.

pointings-quaternion.csv: every sixth of those rows as the vector part
q1,q2,q3 of the attitude quaternion, computed from the rounded ra,dec,pa
values, so that korval-point corrects both files to the same pointings.
"""
import math
import os

TARGETS = [  # name, ra, dec, position angle of the third axis, degrees
    ("Crab Nebula", 83.633083, 22.014500, 12.0),
    ("M31", 10.684708, 41.268750, 305.5),
    ("Sgr A*", 266.416837, -29.007810, 181.25),
    ("LMC", 80.893860, -69.756126, 95.0),
    ("Cygnus X-1", 299.590316, 35.201606, 240.75),
    ("M87", 187.705930, 12.391123, 33.5),
    ("Orion Nebula", 83.822083, -5.391111, 150.0),
]
EPOCH = 60676.0
STEP = 300.0 / 86400.0
BLOCK = 19
FORMATS = ("%.8f", "%.6f", "%.6f", "%.4f")


def pointings():
    rows = []
    for k in range(289):
        _, ra, dec, pa = TARGETS[(k // BLOCK) % len(TARGETS)]
        i = k % BLOCK
        row = (EPOCH + k * STEP, ra + 0.0005 * i / math.cos(math.radians(dec)), dec + 0.0003 * i,
               (pa + 0.01 * i) % 360.0)
        rows.append(tuple(float(f % v) for f, v in zip(FORMATS, row)))
    return rows


def matrix(ra, dec, pa):
    """Rows: the pointing, then the second and third axes, the third at the
    position angle pa from north through east."""
    r, d, p = map(math.radians, (ra, dec, pa))
    x = (math.cos(r) * math.cos(d), math.sin(r) * math.cos(d), math.sin(d))
    east = (-math.sin(r), math.cos(r), 0.0)
    north = (-math.sin(d) * math.cos(r), -math.sin(d) * math.sin(r), math.cos(d))
    z = [math.cos(p) * n + math.sin(p) * e for n, e in zip(north, east)]
    y = [math.cos(p) * e - math.sin(p) * n for n, e in zip(north, east)]
    return [x, y, z]


def quaternion(a):
    """Vector part of the quaternion whose matrix (q4 >= 0) is a."""
    q4 = math.sqrt(1.0 + a[0][0] + a[1][1] + a[2][2]) / 2.0
    return ((a[1][2] - a[2][1]) / (4 * q4), (a[2][0] - a[0][2]) / (4 * q4), (a[0][1] - a[1][0]) / (4 * q4))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    rows = pointings()
    with open(os.path.join(here, "pointings-day.csv"), "w") as f:
        f.write("mjd,ra,dec,pa\n")
        for row in rows:
            f.write(",".join(fmt % v for fmt, v in zip(FORMATS, row)) + "\n")
    with open(os.path.join(here, "pointings-quaternion.csv"), "w") as f:
        f.write("mjd,q1,q2,q3\n")
        for mjd, ra, dec, pa in rows[::6]:
            f.write("%.8f,%r,%r,%r\n" % ((mjd,) + quaternion(matrix(ra, dec, pa))))


if __name__ == "__main__":
    main()
