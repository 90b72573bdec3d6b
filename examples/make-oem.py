#!/usr/bin/env python3
"""Writes leo-observatory.oem beside this script from leo-observatory.toml.

The sample orbit as an orbit ephemeris message: the states of the record's
orbit every 120 s in UTC, from 2024-12-31T23:50:00 to 2025-01-02T00:00:00
(the sample day, MJD 60676 to 60677 TDB, with a margin).  Each UTC epoch is
taken to TDB with ERFA (python3-erfa), and the state there follows the
record's drifting elements with the true anomaly from Kepler's equation
solved exactly (the record's own series stops at e^3; at e = 0.0003 the
two differ by 1e-14 rad).  The velocity is the record's velocity formula at
that true anomaly, so korval-point gives nearly the same velocities with
either file.
"""
import math
import os
import tomllib

import erfa

HERE = os.path.dirname(os.path.abspath(__file__))
STEP = 120.0              # seconds of UTC between states
FIRST = (2024, 12, 31, 23, 50, 0.0)
COUNT = 726               # to 2025-01-02T00:00:00


def state(rec, t):
    """Position (m) and velocity (m/s) of the record's orbit t seconds of TDB
    after its epoch."""
    e = rec["eccentricity"]
    node = rec["rt_node_rad"] * t + rec["rt_asc_node"]
    perigee = rec["rt_chng_peri"] * t + rec["arg_perigee"]
    mean = 0.5 * rec["sd_mean_anom"] * t * t + rec["mean_anomaly"] + rec["fd_mean_anom"] * t
    ecc = mean
    for _ in range(30):
        ecc -= (ecc - e * math.sin(ecc) - mean) / (1.0 - e * math.cos(ecc))
    nu = 2.0 * math.atan2(math.sqrt(1.0 + e) * math.sin(ecc / 2.0), math.sqrt(1.0 - e) * math.cos(ecc / 2.0))
    p = (math.cos(node), math.sin(node), 0.0)
    q = (-rec["cos_orb_incl"] * math.sin(node), rec["cos_orb_incl"] * math.cos(node), rec["sin_orb_incl"])
    psi = nu + perigee
    r_dir = [math.cos(psi) * p[k] + math.sin(psi) * q[k] for k in range(3)]
    r = rec["semilat_rect"] / (1.0 + e * math.cos(nu))
    pos = [r * c for c in r_dir]
    across = rec["cir_vel"] * (1.0 + e * math.cos(nu)) + r * rec["rt_chng_peri"]
    along = rec["cir_vel"] * e * math.sin(nu)
    vel = [-math.sin(psi) * across * p[k] + math.cos(psi) * across * q[k] + along * r_dir[k] for k in range(3)]
    vel[0] -= rec["rt_node_rad"] * pos[1]
    vel[1] += rec["rt_node_rad"] * pos[0]
    return pos, vel


def utc_text(u1, u2):
    y, m, d, (hh, mm, ss, frac) = erfa.d2dtf("UTC", 3, u1, u2)
    return "%04d-%02d-%02dT%02d:%02d:%02d.%03d" % (y, m, d, hh, mm, ss, frac)


def main():
    with open(os.path.join(HERE, "leo-observatory.toml"), "rb") as f:
        rec = tomllib.load(f)
    u1, u2 = erfa.dtf2d("UTC", *FIRST)
    lines = []
    for k in range(COUNT):
        a1, a2 = erfa.utctai(u1, u2 + k * STEP / 86400.0)
        t1, t2 = erfa.taitt(a1, a2)
        dtr = erfa.dtdb(t1, t2, t2 % 1.0, 0.0, 0.0, 0.0)
        b1, b2 = erfa.tttdb(t1, t2, dtr)
        # seconds from the record's epoch, kept in two parts until here: one
        # double MJD would step by 0.7 us, 5 mm of the orbit
        pos, vel = state(rec, 86400.0 * ((b1 - erfa.DJM0 - rec["epoch_time"]) + b2))
        lines.append("%s %.9f %.9f %.9f %.12f %.12f %.12f" % (
            (utc_text(u1, u2 + k * STEP / 86400.0),) + tuple(x / 1e3 for x in pos + vel)))
    start, stop = lines[0].split()[0], lines[-1].split()[0]
    text = "\n".join([
        "CCSDS_OEM_VERS = 2.0",
        "COMMENT The sample observatory of korval: leo-observatory.toml as states,",
        "COMMENT written by examples/make-oem.py.",
        "CREATION_DATE = 2025-01-01T00:00:00",
        "ORIGINATOR = KORVAL EXAMPLES",
        "",
        "META_START",
        "OBJECT_NAME = KESH",
        "OBJECT_ID = 2025-000A",
        "CENTER_NAME = EARTH",
        "REF_FRAME = ICRF",
        "TIME_SYSTEM = UTC",
        "START_TIME = " + start,
        "STOP_TIME = " + stop,
        "INTERPOLATION = HERMITE",
        "INTERPOLATION_DEGREE = 7",
        "META_STOP",
        "",
    ] + lines) + "\n"
    with open(os.path.join(HERE, "leo-observatory.oem"), "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
