#!/usr/bin/python3
"""Writes pointings-orbit.fits beside this script, with astropy (Debian's
python3-astropy).

A FITS attitude table as observatories write them: the first orbit (19
rows, 5 minutes apart) of pointings-day.csv, in a binary table ATTITUDE with
TIME in seconds since MJDREFI + MJDREFF = 60676.0 in the TT scale, RA, DEC
and ROLL in degrees (ROLL is the position angle of the third axis, so
korval-point is told --column pa=ROLL), and two columns it keeps as they
are: OBS_ID and MODE.
"""
import csv
import os

import numpy as np
from astropy.io import fits

HERE = os.path.dirname(os.path.abspath(__file__))
ROWS = 19


def main():
    with open(os.path.join(HERE, "pointings-day.csv")) as f:
        rows = [tuple(map(float, r)) for r in list(csv.reader(f))[1:ROWS + 1]]
    mjd, ra, dec, pa = (np.array(c) for c in zip(*rows))
    cols = [
        fits.Column("TIME", "D", unit="s", array=np.round((mjd - 60676.0) * 86400.0, 3)),
        fits.Column("RA", "D", unit="deg", array=ra),
        fits.Column("DEC", "D", unit="deg", array=dec),
        fits.Column("ROLL", "D", unit="deg", array=pa),
        fits.Column("OBS_ID", "10A", array=["crab-%03d" % i for i in range(ROWS)]),
        fits.Column("MODE", "I", array=np.where(np.arange(ROWS) % 4 == 0, 1, 2)),
    ]
    table = fits.BinTableHDU.from_columns(cols, name="ATTITUDE")
    h = table.header
    h["TELESCOP"] = ("KESTREL", "the sample observatory")
    h["TIMESYS"] = ("TT", "time scale of TIME")
    h["MJDREFI"] = (60676, "MJD of the time origin, integer part")
    h["MJDREFF"] = (0.0, "MJD of the time origin, fraction")
    h["TIMEUNIT"] = ("s", "unit of TIME")
    h["TSTART"], h["TSTOP"] = float(cols[0].array[0]), float(cols[0].array[-1])
    primary = fits.PrimaryHDU()
    primary.header["TELESCOP"] = "KESTREL"
    primary.header["ORIGIN"] = ("korval examples", "written by make-fits-pointings.py")
    fits.HDUList([primary, table]).writeto(os.path.join(HERE, "pointings-orbit.fits"), overwrite=True)


if __name__ == "__main__":
    main()
