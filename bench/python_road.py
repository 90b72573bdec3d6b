#!/usr/bin/env python3
"""Times korval.correct on N pointings (default 10^6) beside the same road
written with numpy and pyerfa, in one run, and prints both with the ratio
and how far the two roads' results lie apart.

The numpy and pyerfa road: the observatory's velocity from the orbit record
(the formulas of KORVAL_ephemeris, vectorised), the Earth's heliocentric
velocity from erfa.epv00, the first axis aberrated by erfa.ab with the
observer's velocity relative to the Sun, the attitude turned about the
axis that moves the first axis there, and the same readouts.  Every step
runs over whole arrays.

    bench/python_road.py [--rows N] [--repeat R] [--orbit FILE] [--out FILE]

The times are the best of R runs (default 3), single-threaded, and for
korval also with 2 and 4 threads.

Then the same rows as an astropy Time in UTC, as a user holds them:
converted by astropy (.tdb.mjd) and then corrected, against korval.correct
on the Time itself, whose time stage converts them; the run fails when
korval, on its default threads, is not at least 10 times faster end to
end."""
import argparse
import pathlib
import platform
import time

import erfa
import numpy as np

import korval

ROOT = pathlib.Path(__file__).resolve().parents[1]
SPEED_OF_LIGHT = erfa.DC * erfa.DAU / erfa.DAYSEC   # m/s, from ERFA's own constants
AU_PER_DAY = erfa.DAU / erfa.DAYSEC                 # m/s per au/day
MJD_ZERO = erfa.DJM0


def table(rows, seed=1):
    rng = np.random.default_rng(seed)
    mjd = 60676.0 + np.sort(rng.uniform(0.0, 30.0, rows))
    return mjd, rng.uniform(0, 360, rows), np.degrees(np.arcsin(rng.uniform(-0.999, 0.999, rows))), \
        rng.uniform(0, 360, rows)


def observatory_velocity(mjd, o):
    """The orbit record's velocity (m/s) at mjd, as KORVAL_ephemeris gives it."""
    t = 86400.0 * (mjd - o.epoch_time)
    node = o.rt_node_rad * t + o.rt_asc_node
    p = np.stack([np.cos(node), np.sin(node), np.zeros_like(node)], axis=-1)
    q = np.stack([-o.cos_orb_incl * np.sin(node), o.cos_orb_incl * np.cos(node),
                  np.full_like(node, o.sin_orb_incl)], axis=-1)
    mean = (0.5 * o.sd_mean_anom) * t * t + (o.mean_anomaly + o.fd_mean_anom * t)
    s, c = np.sin(mean), np.cos(mean)
    true = ((o.ecc_cbd_x_ft * c + o.ecc_sqd_x_fh) * c + (o.two_x_ecc - o.ecc_cbd_x_ft * s * s)) * s + mean
    psi = true + o.rt_chng_peri * t + o.arg_perigee
    r_dir = np.cos(psi)[:, None] * p + np.sin(psi)[:, None] * q
    r_size = o.semilat_rect / (1.0 + o.eccentricity * np.cos(true))
    pos = r_size[:, None] * r_dir
    d = o.cir_vel * (1.0 + o.eccentricity * np.cos(true)) + r_size * o.rt_chng_peri
    v = (-np.sin(psi) * d)[:, None] * p + (np.cos(psi) * d)[:, None] * q \
        + (o.cir_vel * o.eccentricity * np.sin(true))[:, None] * r_dir
    v[:, 0] -= o.rt_node_rad * pos[:, 1]
    v[:, 1] += o.rt_node_rad * pos[:, 0]
    return v


def attitude(ra, dec, pa):
    ra, dec, pa = np.radians(ra), np.radians(dec), np.radians(pa)
    x = np.stack([np.cos(ra) * np.cos(dec), np.sin(ra) * np.cos(dec), np.sin(dec)], axis=-1)
    east = np.stack([-np.sin(ra), np.cos(ra), np.zeros_like(ra)], axis=-1)
    north = np.stack([-np.sin(dec) * np.cos(ra), -np.sin(dec) * np.sin(ra), np.cos(dec)], axis=-1)
    z = np.cos(pa)[:, None] * north + np.sin(pa)[:, None] * east
    y = np.cos(pa)[:, None] * east - np.sin(pa)[:, None] * north
    return np.stack([x, y, z], axis=1)


def numpy_erfa_road(mjd, ra, dec, pa, orbit):
    """The road over whole arrays: (ra, dec, pa, correction_arcsec)."""
    c2s = attitude(ra, dec, pa)
    pvh, _ = erfa.epv00(MJD_ZERO, mjd)
    earth = pvh["v"] * AU_PER_DAY
    v = (earth + observatory_velocity(mjd, orbit)) / SPEED_OF_LIGHT
    distance = np.linalg.norm(pvh["p"], axis=-1)
    bm1 = np.sqrt(1.0 - np.sum(v * v, axis=-1))
    x0 = c2s[:, 0]
    x1 = erfa.ab(x0, v, distance, bm1)
    x1 /= np.linalg.norm(x1, axis=-1, keepdims=True)
    axis = np.cross(x0, x1)
    sin_angle = np.linalg.norm(axis, axis=-1)
    cos_angle = np.sum(x0 * x1, axis=-1)
    k = axis / np.where(sin_angle > 0, sin_angle, 1.0)[:, None]
    # Rodrigues' rotation of every row of the attitude about k.
    kxr = np.cross(k[:, None, :], c2s)
    kdr = np.sum(k[:, None, :] * c2s, axis=-1, keepdims=True)
    turned = c2s * cos_angle[:, None, None] + kxr * sin_angle[:, None, None] \
        + k[:, None, :] * kdr * (1.0 - cos_angle)[:, None, None]
    first = turned[:, 0]
    out_ra = np.degrees(np.arctan2(first[:, 1], first[:, 0])) % 360.0
    out_dec = np.degrees(np.arcsin(np.clip(first[:, 2], -1.0, 1.0)))
    pole = turned[:, :, 2]
    out_pa = np.degrees(np.arctan2(-pole[:, 1], pole[:, 2])) % 360.0
    return out_ra, out_dec, out_pa, np.degrees(np.arctan2(sin_angle, cos_angle)) * 3600.0


def best(repeat, fn):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        result = fn()
        times.append(time.perf_counter() - start)
    return min(times), result


def best_of_fresh(repeat, make, fn):
    """best(), with fn applied to an object make() gives anew for each
    repetition, outside the timing."""
    times = []
    for _ in range(repeat):
        subject = make()
        start = time.perf_counter()
        result = fn(subject)
        times.append(time.perf_counter() - start)
    return min(times), result


def separation_arcsec(ra1, dec1, ra2, dec2):
    return np.degrees(erfa.seps(np.radians(ra1), np.radians(dec1), np.radians(ra2), np.radians(dec2))) * 3600.0


def time_table(mjd, ra, dec, pa, orbit, repeat):
    """The rows' times as an astropy Time in UTC: astropy's conversion to
    TDB and then the correction, against korval.correct on the Time."""
    from astropy.time import Time

    # A Time keeps the scales it has been converted to: each repetition
    # converts a Time of its own, made outside the timing.
    convert_time, tdb = best_of_fresh(repeat, lambda: Time(mjd, format="mjd", scale="utc"), lambda t: t.tdb.mjd)
    utc = Time(mjd, format="mjd", scale="utc")
    correct_time, by_astropy = best(repeat, lambda: korval.correct(tdb, ra=ra, dec=dec, pa=pa, orbit=orbit,
                                                                   threads=1))
    rows = [("astropy `.tdb.mjd`", convert_time, None),
            ("astropy `.tdb.mjd`, then korval.correct (1 thread)", convert_time + correct_time, None)]
    for threads in (1, None):
        t, ours = best(repeat, lambda: korval.correct(utc, ra=ra, dec=dec, pa=pa, orbit=orbit, threads=threads))
        name = "1 thread" if threads else f"{korval._korval.default_threads()} threads"
        rows.append((f"korval.correct on the Time, {name}", t, (convert_time + correct_time) / t))
    apart = separation_arcsec(ours.ra, ours.dec, by_astropy.ra, by_astropy.dec)
    lines = ["", f"## The same rows as an astropy Time in UTC, best of {repeat}", "",
             "| road | seconds | ns per row | faster than astropy's conversion and then korval |",
             "|---|---:|---:|---:|"]
    for name, t, ratio in rows:
        lines.append(f"| {name} | {t:.3f} | {t / len(mjd) * 1e9:.0f} | {'' if ratio is None else f'{ratio:.1f}x'} |")
    lines += ["", f"The two results lie at most {apart.max() * 1e6:.3f} microarcseconds apart (TDB - TT by "
              "astropy's erfa.dtdb against korval's table of it)."]
    return lines, rows[3][2]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--rows", type=int, default=1000000)
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--orbit", default=str(ROOT / "examples" / "leo-observatory.toml"))
    parser.add_argument("--out", help="also write the table to this Markdown file")
    args = parser.parse_args()

    orbit = korval.OrbitRecord.from_toml(args.orbit)
    mjd, ra, dec, pa = table(args.rows)
    peer_time, peer = best(args.repeat, lambda: numpy_erfa_road(mjd, ra, dec, pa, orbit))
    epv00_time, _ = best(args.repeat, lambda: erfa.epv00(MJD_ZERO, mjd))
    rows = [("numpy + pyerfa (epv00, ab)", peer_time, None), ("of which erfa.epv00 alone", epv00_time, None)]
    ours = None
    for threads in (1, 2, 4):
        t, result = best(args.repeat, lambda: korval.correct(mjd, ra=ra, dec=dec, pa=pa, orbit=orbit,
                                                              threads=threads))
        ours = ours or result
        rows.append((f"korval.correct, {threads} thread{'s' if threads > 1 else ''}", t, peer_time / t))

    apart = separation_arcsec(ours.ra, ours.dec, peer[0], peer[1])
    lines = [f"# The road in Python: {args.rows} pointings, best of {args.repeat}",
             "", f"{platform.processor() or platform.machine()}, Python {platform.python_version()}, "
             f"numpy {np.__version__}, pyerfa {erfa.__version__}", "",
             "| road | seconds | ns per row | faster than numpy + pyerfa |", "|---|---:|---:|---:|"]
    for name, t, ratio in rows:
        lines.append(f"| {name} | {t:.3f} | {t / args.rows * 1e9:.0f} | {'' if ratio is None else f'{ratio:.1f}x'} |")
    lines += ["", f"The two roads' corrected first axes lie at most {apart.max() * 1e3:.3f} milliarcseconds apart "
              f"(DE405 against epv00's series); corrections {ours.correction_arcsec.min():.3f} to "
              f"{ours.correction_arcsec.max():.3f} arcseconds."]
    time_lines, time_ratio = time_table(mjd, ra, dec, pa, orbit, args.repeat)
    text = "\n".join(lines + time_lines)
    print(text)
    if args.out:
        pathlib.Path(args.out).write_text(text + "\n")
    single = rows[2][2]
    if apart.max() > 5e-3:
        raise SystemExit(f"the two roads disagree by {apart.max() * 1e3:.3f} milliarcseconds")
    if time_ratio < 10.0:
        raise SystemExit(f"korval.correct on a UTC Time is only {time_ratio:.1f}x faster than astropy's .tdb.mjd "
                         "and then korval.correct")
    if single < 20.0:
        raise SystemExit(f"korval.correct single-threaded is only {single:.1f}x faster than numpy + pyerfa")


if __name__ == "__main__":
    main()
