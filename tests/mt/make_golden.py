#!/usr/bin/python3
"""Golden states of the Sun and the Moon from JPL DE405, evaluated by jplephem.

Reads the DE405 table of Debian's casacore-data-jpl-de405 on its own (not
through korval), writes the Sun, Earth-Moon barycentre and geocentric Moon
series to an SPK type 2 file, and evaluates it with python3-jplephem at
fixed dates.  Writes golden/de405_jplephem.csv:

    mjd_tdb body x y z vx vy vz        (km, km/s)

SUN is the Sun relative to the Earth-Moon barycentre (the difference of the
two SPK segments), MOON the Moon relative to the Earth.  Every date is a
multiple of 1/4096 day, so it is exact as a double both as an MJD and as
seconds since MJD 44239.0.

Run once with Debian's /usr/bin/python3 (numpy, jplephem); the output is
kept in the tree so that the tests need no python.
"""
import os
import random
import struct
import sys
import tempfile

import numpy as np
from jplephem.daf import DAF, FTPSTR
from jplephem.spk import SPK

SOURCE = '/usr/share/casacore/data/ephemerides/DE405/table.f0i'
OUTPUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'golden', 'de405_jplephem.csv')

ROWS, WORDS, ROW_BYTES, HEADER = 1143, 1018, 8160, 16
FIRST_MJD, RECORD_DAYS = 36912.0, 32.0
J2000_MJD = 51544.5
# first word (counting the two date words), terms per axis, sub-intervals
BLOCKS = {'sun': (753, 11, 2), 'emb': (231, 13, 2), 'moon': (441, 13, 8)}
# SPK target and centre of each block
SPK_IDS = {'sun': (10, 0), 'emb': (3, 0), 'moon': (301, 399)}


def read_rows():
    data = open(SOURCE, 'rb').read()
    assert len(data) == HEADER + ROWS * ROW_BYTES - 4
    rows = []
    for r in range(ROWS):
        start = HEADER + r * ROW_BYTES
        assert struct.unpack('<3i', data[start:start + 12]) == (1, 1, WORDS)
        rows.append(np.frombuffer(data[start + 12:start + 12 + 8 * WORDS], '<f8'))
    return rows


def spk_array(rows, block):
    """An SPK type 2 array: per sub-interval MID, RADIUS, x, y, z terms."""
    word, n, sub = BLOCKS[block]
    days = RECORD_DAYS / sub
    radius = days / 2 * 86400.0
    records = []
    for r, x in enumerate(rows):
        terms = x[word - 3:word - 3 + 3 * n * sub].reshape(sub, 3 * n)
        for i in range(sub):
            mid_mjd = FIRST_MJD + RECORD_DAYS * r + days * i + days / 2
            records.append(np.concatenate(([(mid_mjd - J2000_MJD) * 86400.0, radius], terms[i])))
    init = (FIRST_MJD - J2000_MJD) * 86400.0
    trailer = [init, 2 * radius, 2 + 3 * n, len(records)]
    return init, init + len(records) * 2 * radius, np.concatenate(records + [trailer])


def write_spk(path, rows):
    record = struct.pack('<8sII60sIII8s603s28s297s', b'DAF/SPK ', 2, 6, b'korval golden DE405'.ljust(60),
                         2, 2, 3 * 128 + 1, b'LTL-IEEE', b'\0' * 603, FTPSTR, b'\0' * 297)
    summary = struct.pack('<3d', 0.0, 0.0, 0.0).ljust(1024, b'\0')
    with open(path, 'wb') as f:
        f.write(record + summary + b' ' * 1024)
    with open(path, 'r+b') as f:
        daf = DAF(f)
        for block, (target, centre) in SPK_IDS.items():
            start, end, array = spk_array(rows, block)
            daf.add_array(block.encode(), (start, end, target, centre, 1, 2), array)


def dates():
    rng = random.Random(405)
    picked = [rng.randrange(int(FIRST_MJD) * 4096, int(FIRST_MJD + ROWS * RECORD_DAYS) * 4096) / 4096.0
              for _ in range(240)]
    # the ends of the span, sub-interval boundaries and their neighbourhood
    edges = [FIRST_MJD, FIRST_MJD + ROWS * RECORD_DAYS, 44239.0, 51544.0, 51548.0, 51552.0, 60000.0]
    picked += edges + [d + 1.0 / 4096 for d in edges[2:]] + [d - 1.0 / 4096 for d in edges[1:]]
    return sorted(set(picked))


def main():
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, 'de405.bsp')
        write_spk(path, read_rows())
        kernel = SPK.open(path)
        lines = ['# mjd_tdb body x_km y_km z_km vx_km_s vy_km_s vz_km_s (jplephem %s on DE405)'
                 % sys.modules['jplephem'].__version__]
        for mjd in dates():
            sun, sun_v = kernel[0, 10].compute_and_differentiate(2400000.5, mjd)
            emb, emb_v = kernel[0, 3].compute_and_differentiate(2400000.5, mjd)
            moon, moon_v = kernel[399, 301].compute_and_differentiate(2400000.5, mjd)
            for body, p, v in (('SUN', sun - emb, sun_v - emb_v), ('MOON', moon, moon_v)):
                values = list(p) + list(v / 86400.0)
                lines.append(' '.join([repr(mjd), body] + [repr(float(x)) for x in values]))
        kernel.close()
    with open(OUTPUT, 'w') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
