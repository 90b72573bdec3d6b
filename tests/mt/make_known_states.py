#!/usr/bin/python3
"""The known-answer table that korval-ephem import checks its series against.

Takes every eighth date of golden/de405_jplephem.csv (the states that
make_golden.py evaluated with jplephem, independently of korval), both
bodies at each, and writes them as C++ initialisers to
mt/tool/known_states.inc.  Run with Debian's /usr/bin/python3 whenever the
golden table is made again.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
GOLDEN = os.path.join(HERE, 'golden', 'de405_jplephem.csv')
OUTPUT = os.path.join(HERE, '..', '..', 'mt', 'tool', 'known_states.inc')


def main():
    rows = [line.split() for line in open(GOLDEN) if not line.startswith('#')]
    dates = sorted({float(r[0]) for r in rows})[::8]
    lines = ['// Made by tests/mt/make_known_states.py from tests/mt/golden/de405_jplephem.csv',
             '// (jplephem on DE405): {mjd_tdb, body, x, y, z km, vx, vy, vz km/s}.']
    for r in rows:
        if float(r[0]) in dates:
            lines.append('{%s, "%s", {%s}},' % (r[0], r[1], ', '.join(r[2:])))
    with open(OUTPUT, 'w') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
