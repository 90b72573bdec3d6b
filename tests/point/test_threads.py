"""korval-point correct on several threads: the same bytes as on one, and
the same first error.

Run by ctest with KORVAL_POINT (the program) and KORVAL_POINT_ORBIT (an
orbit record) in the environment.  The inputs span several batches of
rows, so that batches are corrected out of order.
"""
import os
import subprocess

import numpy as np
import pytest
from astropy.io import fits

POINT = os.environ["KORVAL_POINT"]
ORBIT = os.environ["KORVAL_POINT_ORBIT"]
ROWS = 10000        # about two and a half batches of 4096 rows
THREADS = (1, 2, 5)


def correct(cwd, *args, stdin=None):
    return subprocess.run([POINT, "correct", "--orbit", ORBIT, *args], cwd=cwd, capture_output=True,
                          stdin=stdin)


def pointings(n=ROWS):
    rng = np.random.default_rng(14)
    mjd = 60676.0 + np.arange(n) / 1440.0
    return mjd, rng.uniform(0, 360, n), rng.uniform(-80, 80, n), rng.uniform(0, 360, n)


def csv_lines(n=ROWS):
    """A CSV with a kept column, comments, blank lines and CRLF endings
    spread over the batches."""
    mjd, ra, dec, pa = pointings(n)
    lines = ["# pointings", "mjd,ra,target,dec,pa"]
    for k in range(n):
        if k % 997 == 0:
            lines.append("# a comment" if k % 2 else "")
        end = "\r" if k % 1001 == 0 else ""
        lines.append(f"{mjd[k]!r},{ra[k]!r}, t{k % 13},{dec[k]!r},{pa[k]!r}{end}")
    return lines


def write_fits(path, n=ROWS, bad_row=None):
    mjd, ra, dec, pa = pointings(n)
    if bad_row is not None:
        ra[bad_row - 1] = np.nan
    cols = [fits.Column("MJD", "D", array=mjd), fits.Column("RA", "D", array=ra),
            fits.Column("DEC", "D", array=dec), fits.Column("PA", "D", array=pa),
            fits.Column("TARGET", "8A", array=[f"t{k % 13}" for k in range(n)]),
            fits.Column("FLAGS", "J", array=np.arange(n) % 5)]
    table = fits.BinTableHDU.from_columns(cols)
    table.header["TIMESYS"] = "TT"
    table.writeto(path)


@pytest.fixture
def inputs(tmp_path):
    (tmp_path / "in.csv").write_text("\n".join(csv_lines()) + "\n")
    write_fits(tmp_path / "in.fits")
    return tmp_path


@pytest.mark.parametrize("source,output,extra", [
    ("in.csv", "out.csv", []),
    ("in.csv", "out.csv", ["--quaternion-out"]),
    ("in.csv", "out.fits", []),
    ("in.fits", "out.fits", ["--quaternion-out"]),
    ("in.fits", "out.csv", []),
])
def test_every_thread_count_gives_the_same_bytes(inputs, source, output, extra):
    outputs = set()
    for threads in THREADS:
        r = correct(inputs, "--input", source, "--output", output, "--threads", str(threads), *extra)
        assert r.returncode == 0, r.stderr
        outputs.add((inputs / output).read_bytes())
    with open(inputs / source, "rb") as f:
        r = correct(inputs, "--input", "-", "--output", output, *extra, stdin=f)
    assert r.returncode == 0, r.stderr
    outputs.add((inputs / output).read_bytes())
    assert len(outputs) == 1
    rows = ROWS + 1 if output.endswith(".csv") else ROWS
    if output.endswith(".csv"):
        assert len(outputs.pop().splitlines()) == rows
    else:
        assert len(fits.open(inputs / output)[1].data) == rows


def first_error(cwd, source, output):
    """The message and status of every thread count, which must agree, with
    the old output left as it was."""
    old = b"the old output\n"
    messages = set()
    for threads in THREADS:
        (cwd / output).write_bytes(old)
        r = correct(cwd, "--input", source, "--output", output, "--threads", str(threads))
        assert r.returncode == 1
        assert (cwd / output).read_bytes() == old
        messages.add(r.stderr.decode())
    assert len(messages) == 1
    assert sorted(os.listdir(cwd)) == sorted([source, output])
    return messages.pop()


@pytest.mark.parametrize("bad", [
    # a row the attitude stage refuses in the third batch, before a line the
    # reader refuses later in the same batch
    {8801: "60676,1,95,3", 9500: "60676,1,2"},
    # a line the reader refuses, after a row refused in an earlier batch
    {5000: "60676,1,-95,3", 9990: "60676,1,2,3,4,5"},
    # the last line, unparsable
    {ROWS + 1: "60676,1,x,3"},
])
def test_the_first_bad_row_of_the_input_is_named(tmp_path, bad):
    mjd, ra, dec, pa = pointings()
    lines = ["mjd,ra,dec,pa"] + [f"{mjd[k]!r},{ra[k]!r},{dec[k]!r},{pa[k]!r}" for k in range(ROWS)]
    for line, text in bad.items():
        lines[line - 1] = text
    (tmp_path / "in.csv").write_text("\n".join(lines) + "\n")
    message = first_error(tmp_path, "in.csv", "out.csv")
    assert message.startswith(f"korval-point: in.csv:{min(bad)}: "), message


def test_a_null_late_in_a_fits_table_is_named(tmp_path):
    write_fits(tmp_path / "in.fits", bad_row=9000)
    message = first_error(tmp_path, "in.fits", "out.fits")
    assert message.startswith("korval-point: in.fits: HDU 1, row 9000: column 'RA' is NULL"), message


def test_threads_must_be_a_positive_count(tmp_path):
    (tmp_path / "in.csv").write_text("mjd,ra,dec,pa\n60676,1,2,3\n")
    for bad in ("0", "-1", "two"):
        r = correct(tmp_path, "--input", "in.csv", "--output", "-", "--threads", bad)
        assert r.returncode == 2, bad
        assert b"--threads" in r.stderr
