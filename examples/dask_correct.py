#!/usr/bin/env python3
"""Corrects a large table of pointings with Dask: the table's partitions go
through korval.correct on the workers of a LocalCluster, each partition on
its own worker, and come back as one table with the corrected columns.

    examples/dask_correct.py --orbit examples/leo-observatory.toml --rows 2000000 --partitions 16

Without --input the table is made up (times in order over a month, random
attitudes); with --input it is a CSV of pointings mjd,ra,dec,pa.  The
result goes to --output (CSV) or is summarised."""
import argparse

import dask.dataframe as dd
import numpy as np
import pandas as pd
from dask.distributed import Client, LocalCluster

import korval

CORRECTED = ["ra_corrected", "dec_corrected", "pa_corrected", "correction_arcsec"]


def correct_partition(frame, orbit):
    """One partition of columns mjd, ra, dec, pa with the corrected columns
    added, row for row the bits korval.correct gives for the whole table."""
    c = korval.correct(frame["mjd"].to_numpy(), ra=frame["ra"].to_numpy(), dec=frame["dec"].to_numpy(),
                       pa=frame["pa"].to_numpy(), orbit=orbit)
    out = frame.copy()
    for name, values in zip(CORRECTED, c):
        out[name] = values
    return out


def correct_table(table, orbit, client, partitions):
    """The pandas table corrected on the client's cluster, in its order."""
    frame = dd.from_pandas(table, npartitions=partitions)
    meta = table.iloc[:0].assign(**{name: np.float64() for name in CORRECTED})
    corrected = frame.map_partitions(correct_partition, orbit, meta=meta)
    return client.compute(corrected).result()


def made_up_table(rows, seed=1):
    rng = np.random.default_rng(seed)
    return pd.DataFrame({
        "mjd": 60676.0 + np.sort(rng.uniform(0.0, 30.0, rows)),
        "ra": rng.uniform(0.0, 360.0, rows),
        "dec": np.degrees(np.arcsin(rng.uniform(-0.999, 0.999, rows))),
        "pa": rng.uniform(0.0, 360.0, rows),
    })


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--orbit", required=True, help="orbit record file (TOML)")
    parser.add_argument("--input", help="CSV of pointings mjd,ra,dec,pa (default: a made-up table)")
    parser.add_argument("--rows", type=int, default=1000000, help="rows of the made-up table")
    parser.add_argument("--partitions", type=int, default=8)
    parser.add_argument("--workers", type=int, default=4)
    parser.add_argument("--output", help="CSV of the corrected table")
    args = parser.parse_args()

    orbit = korval.OrbitRecord.from_toml(args.orbit)
    table = pd.read_csv(args.input, comment="#") if args.input else made_up_table(args.rows)
    with LocalCluster(n_workers=args.workers, threads_per_worker=1) as cluster, Client(cluster) as client:
        result = correct_table(table, orbit, client, args.partitions)
    if args.output:
        result.to_csv(args.output, index=False, float_format="%.17g")
    print(f"{len(result)} rows in {args.partitions} partitions; correction "
          f"{result['correction_arcsec'].min():.3f} to {result['correction_arcsec'].max():.3f} arcsec")


if __name__ == "__main__":
    main()
