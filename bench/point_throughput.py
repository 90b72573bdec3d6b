#!/usr/bin/python3
"""korval-point correct on every path real data takes, at several thread counts.

Usage: point_throughput.py KORVAL_POINT ORBIT WORK OUT [--rows N] [--repeat N] [--threads "1 4 15"] [--oem OEM]

Makes the inputs in WORK at run time (nothing is committed): ROWS rows
(default 10^6) of one day of pointings, inside the span of the sample orbit
ephemeris message, written as

  - a CSV of TDB MJDs, one of TT MJDs and one of ISO UTC times;
  - a FITS table of mission seconds in TIMESYS TT (astropy), plain, gzipped
    and on standard input, and one in TIMESYS TDB written to a CSV and to a
    FITS output;
  - the TDB CSV again, with the observatory from the orbit ephemeris message
    (its UTC time line) instead of the record, and from the same message
    relabelled TDB: the cost of the same interpolation without a change of
    time line, to which the UTC message's is compared.

Times `korval-point correct` on each path at 1 and 4 threads and one per
processor, and checks that every count of threads gives the same output
bytes (it fails otherwise).  Writes a Markdown table to OUT: rows per second
by the wall clock, the processor time (user + system) per row and its ratio
to the same rows in TDB at the same count of threads (the TDB CSV; for the
UTC message, the TDB one), and the peak resident memory
(wait4's ru_maxrss).  Each figure is the fastest of REPEAT runs (default 3),
with that run's processor time and memory.

Environment (the options win): BENCH_POINT_ROWS, BENCH_POINT_THREADS,
BENCH_POINT_REPEAT.
"""
import argparse
import gzip
import hashlib
import os
import shutil
import subprocess
import sys
import time

import numpy as np
from astropy.io import fits
from astropy.time import Time
from astropy.utils import iers

iers.conf.auto_download = False

DAY = 60676.0                    # 2025-01-01, the sample OEM's day
FIRST, LAST = 0.001, 0.99        # fractions of it inside the OEM's span


def pointings(rows):
    rng = np.random.default_rng(20261221)
    tdb = Time(np.full(rows, DAY), np.linspace(FIRST, LAST, rows), format="mjd", scale="tdb")
    ra = rng.uniform(0.0, 360.0, rows)
    dec = np.degrees(np.arcsin(rng.uniform(-0.999, 0.999, rows)))
    pa = rng.uniform(0.0, 360.0, rows)
    return tdb, ra, dec, pa


def write_csv(path, header, times, ra, dec, pa):
    with open(path, "w") as f:
        f.write(header + ",ra,dec,pa\n")
        f.writelines(f"{t},{a:.8f},{d:.8f},{p:.8f}\n" for t, a, d, p in zip(times, ra, dec, pa))


def mjd_texts(t):
    return [repr(x) for x in (t.jd1 - 2400000.5) + t.jd2]


def write_fits(path, t, scale, ra, dec, pa):
    seconds = ((t.jd1 - 2400000.5 - DAY) + t.jd2) * 86400.0
    table = fits.BinTableHDU.from_columns(
        [fits.Column("TIME", "D", unit="s", array=seconds), fits.Column("RA", "D", unit="deg", array=ra),
         fits.Column("DEC", "D", unit="deg", array=dec), fits.Column("PA", "D", unit="deg", array=pa)],
        name="ATTITUDE")
    table.header["TIMESYS"], table.header["MJDREFI"], table.header["MJDREFF"] = scale, int(DAY), 0.0
    table.header["TIMEUNIT"] = "s"
    fits.HDUList([fits.PrimaryHDU(), table]).writeto(path, overwrite=True)


def make_paths(work, rows, orbit, oem):
    """(name, input, orbit, options, output suffix, from standard input, the
    path it is compared with) of every path."""
    tdb, ra, dec, pa = pointings(rows)
    join = lambda name: os.path.join(work, name)
    write_csv(join("tdb.csv"), "mjd", mjd_texts(tdb), ra, dec, pa)
    write_csv(join("tt.csv"), "mjd", mjd_texts(tdb.tt), ra, dec, pa)
    write_csv(join("utc.csv"), "time", tdb.utc.isot, ra, dec, pa)
    write_fits(join("tt.fits"), tdb.tt, "TT", ra, dec, pa)
    write_fits(join("tdb.fits"), tdb, "TDB", ra, dec, pa)
    with open(join("tt.fits"), "rb") as f, gzip.open(join("tt.fits.gz"), "wb", compresslevel=6) as g:
        shutil.copyfileobj(f, g)
    with open(oem) as f, open(join("tdb.oem"), "w") as g:
        g.write(f.read().replace("TIME_SYSTEM = UTC", "TIME_SYSTEM = TDB"))
    base = "CSV, TDB MJD"
    return [
        (base, join("tdb.csv"), orbit, [], ".csv", False, base),
        ("CSV, TT MJD", join("tt.csv"), orbit, ["--time-scale", "tt"], ".csv", False, base),
        ("CSV, ISO UTC", join("utc.csv"), orbit, ["--time-scale", "utc"], ".csv", False, base),
        ("FITS, TIMESYS TT", join("tt.fits"), orbit, [], ".csv", False, base),
        ("FITS TT, gzipped", join("tt.fits.gz"), orbit, [], ".csv", False, base),
        ("FITS TT on standard input", join("tt.fits"), orbit, [], ".csv", True, base),
        ("FITS TDB to a CSV output", join("tdb.fits"), orbit, [], ".csv", False, base),
        ("FITS TDB to a FITS output", join("tdb.fits"), orbit, [], ".fits", False, base),
        ("CSV TDB with a TDB OEM orbit", join("tdb.csv"), join("tdb.oem"), [], ".csv", False,
         "CSV TDB with a TDB OEM orbit"),
        ("CSV TDB with a UTC OEM orbit", join("tdb.csv"), oem, [], ".csv", False, "CSV TDB with a TDB OEM orbit"),
    ]


# Runs a command and prints its wall-clock seconds, its processor seconds
# and its peak resident memory in kB.  It runs in a fresh small interpreter:
# a process started from this one, which holds numpy and astropy, would count
# this one's memory as its own (Linux keeps the largest resident size of a
# process across exec, from the memory it was forked or spawned with).
LAUNCH = """
import os, sys, time
begin = time.perf_counter()
pid = os.fork()
if pid == 0:
    os.execv(sys.argv[1], sys.argv[1:])
_, status, usage = os.wait4(pid, 0)
print(time.perf_counter() - begin, usage.ru_utime + usage.ru_stime, usage.ru_maxrss, os.waitstatus_to_exitcode(status))
"""


def run(program, orbit, source, options, output, threads, from_pipe):
    """Seconds of wall clock and of processor time, and the peak resident
    memory in MB, of one correction."""
    command = [program, "correct", "--orbit", orbit, "--output", output, "--threads", str(threads), *options]
    launch = [sys.executable, "-S", "-c", LAUNCH]
    if from_pipe:
        feeder = subprocess.Popen(["cat", source], stdout=subprocess.PIPE)
        proc = subprocess.run(launch + command + ["--input", "-"], stdin=feeder.stdout, capture_output=True,
                              text=True, check=True)
        feeder.wait()
    else:
        proc = subprocess.run(launch + command + ["--input", source], capture_output=True, text=True, check=True)
    wall, cpu, rss, status = proc.stdout.split()
    if int(status) != 0:
        sys.exit(f"korval-point failed on {source} with {threads} threads: {proc.stderr}")
    return float(wall), float(cpu), float(rss) / 1024.0


def digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def options():
    cores = os.cpu_count()
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for name in ("program", "orbit", "work", "out"):
        p.add_argument(name)
    p.add_argument("--rows", type=int, default=int(os.environ.get("BENCH_POINT_ROWS", "1000000")))
    p.add_argument("--repeat", type=int, default=int(os.environ.get("BENCH_POINT_REPEAT", "3")))
    p.add_argument("--threads", default=os.environ.get("BENCH_POINT_THREADS", f"1 4 {cores}"))
    p.add_argument("--oem", help="the orbit ephemeris message (default: leo-observatory.oem beside ORBIT)")
    a = p.parse_args()
    a.threads = [int(n) for n in a.threads.split()]
    a.oem = a.oem or os.path.join(os.path.dirname(a.orbit), "leo-observatory.oem")
    return a


def main():
    a = options()
    paths = make_paths(a.work, a.rows, a.orbit, a.oem)
    lines = [f"# korval-point correct on every path, {a.rows} rows, {os.cpu_count()} processors, "
             f"fastest of {a.repeat}\n",
             "| path | threads | rows/s | processor µs/row | against TDB | peak RSS MB | output |",
             "|---|---:|---:|---:|---:|---:|---|"]
    cpu_of = {}
    for name, source, orbit, extra, suffix, from_pipe, base in paths:
        reference = None
        for threads in a.threads:
            output = os.path.join(a.work, "out" + suffix)
            wall, cpu, rss = min(run(a.program, orbit, source, extra, output, threads, from_pipe)
                                 for _ in range(a.repeat))
            sums = digest(output)
            reference = reference or sums
            per_row = cpu / a.rows * 1e6
            cpu_of[name, threads] = per_row
            same = "same bytes" if sums == reference else "DIFFERS"
            lines.append(f"| {name} | {threads} | {a.rows / wall:,.0f} | {per_row:.2f} | "
                         f"{per_row / cpu_of[base, threads]:.2f} | {rss:.0f} | {same} |")
            print(lines[-1], flush=True)
            if sums != reference:
                sys.exit(f"{name}: {threads} threads give other bytes than {a.threads[0]}")
    with open(a.out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
