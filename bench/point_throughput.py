#!/usr/bin/python3
"""Rows per second of korval-point correct on many threads.

Usage: point_throughput.py KORVAL_POINT ORBIT WORK OUT

Makes the inputs in WORK at run time (nothing is committed): ROWS rows
(default 10^6) of mjd,ra,dec,pa over 2020-2030, once with the dates sorted
and once shuffled, as CSV and as a FITS table (astropy).  Times
`korval-point correct` at 1, 2, 4, 8 threads and one per processor, for
every input read from the file and from a pipe on standard input, and
checks that every count of threads gives the same output bytes.  Writes a
Markdown table to OUT: wall-clock rows per second, the speed-up over one
thread, and the processor time (user + system) per row, which a machine
shared with other work disturbs far less than the wall clock.

Each figure is the fastest of BENCH_POINT_REPEAT runs (default 3), with
that run's processor time: the runs a busy machine slows are left out.

Environment: BENCH_POINT_ROWS (rows, default 1000000), BENCH_POINT_THREADS
(the counts, default "1 2 4 8 <processors>"), BENCH_POINT_REPEAT.
"""
import hashlib
import os
import subprocess
import sys
import time

import numpy as np
from astropy.io import fits

FIRST_MJD, LAST_MJD = 58849.0, 62502.0  # 2020-01-01 to 2030-01-01


def make_inputs(work, rows):
    rng = np.random.default_rng(20261221)
    mjd = np.linspace(FIRST_MJD, LAST_MJD, rows)
    ra = rng.uniform(0.0, 360.0, rows)
    dec = np.degrees(np.arcsin(rng.uniform(-0.999, 0.999, rows)))
    pa = rng.uniform(0.0, 360.0, rows)
    order = {"sorted": np.arange(rows), "random": rng.permutation(rows)}
    paths = {}
    for dates, index in order.items():
        table = np.column_stack([mjd[index], ra, dec, pa])
        csv = os.path.join(work, f"{dates}.csv")
        np.savetxt(csv, table, fmt=("%.10f", "%.8f", "%.8f", "%.8f"), delimiter=",", header="mjd,ra,dec,pa",
                   comments="")
        columns = [fits.Column(name=n, format="D", array=table[:, k]) for k, n in enumerate(("MJD", "RA", "DEC", "PA"))]
        hdu = fits.BinTableHDU.from_columns(columns)
        hdu.header["TIMESYS"] = "TDB"
        path = os.path.join(work, f"{dates}.fits")
        hdu.writeto(path, overwrite=True)
        paths[("CSV", dates)] = csv
        paths[("FITS", dates)] = path
    return paths


def run(program, orbit, source, output, threads, from_pipe):
    """Seconds of wall clock and of processor time of one correction."""
    command = [program, "correct", "--orbit", orbit, "--output", output, "--threads", str(threads)]
    begin = time.perf_counter()
    if from_pipe:
        feeder = subprocess.Popen(["cat", source], stdout=subprocess.PIPE)
        proc = subprocess.Popen(command + ["--input", "-"], stdin=feeder.stdout)
        feeder.stdout.close()
    else:
        proc = subprocess.Popen(command + ["--input", source])
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - begin
    if from_pipe:
        feeder.wait()
    if status != 0:
        sys.exit(f"korval-point failed on {source} with {threads} threads")
    return wall, usage.ru_utime + usage.ru_stime


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def main():
    program, orbit, work, out = sys.argv[1:5]
    rows = int(os.environ.get("BENCH_POINT_ROWS", "1000000"))
    cores = os.cpu_count()
    counts = [int(n) for n in os.environ.get("BENCH_POINT_THREADS", f"1 2 4 8 {cores}").split()]
    repeat = int(os.environ.get("BENCH_POINT_REPEAT", "3"))
    paths = make_inputs(work, rows)
    lines = [f"# korval-point correct, {rows} rows, {cores} processors, fastest of {repeat}\n",
             "| input | dates | read from | threads | rows/s | speed-up | processor µs/row | output |",
             "|---|---|---|---:|---:|---:|---:|---|"]
    for (form, dates), source in paths.items():
        suffix = ".fits" if form == "FITS" else ".csv"
        for from_pipe in (False, True):
            single = None
            reference = None
            for threads in counts:
                output = os.path.join(work, f"out{suffix}")
                wall, cpu = min(run(program, orbit, source, output, threads, from_pipe) for _ in range(repeat))
                sums = digest(output)
                reference = reference or sums
                single = single or wall
                same = "same bytes" if sums == reference else "DIFFERS"
                lines.append(f"| {form} | {dates} | {'pipe' if from_pipe else 'file'} | {threads} | "
                             f"{rows / wall:,.0f} | {single / wall:.2f} | {cpu / rows * 1e6:.2f} | {same} |")
                print(lines[-1], flush=True)
                if sums != reference:
                    sys.exit(f"{source}: {threads} threads give other bytes than {counts[0]}")
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
