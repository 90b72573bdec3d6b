"""korval-point's column roles on FITS tables written by astropy: every
role remapped at once in several orders past decoy columns under the
default names, the quaternion as one column or as four, and the tables
refused for an ambiguous or already corrected column, with the earlier
output kept byte for byte.

Run by ctest with KORVAL_POINT (the program) and KORVAL_POINT_ORBIT (an
orbit record) in the environment.
"""
import itertools
import os
import subprocess

import numpy as np
from astropy.io import fits

POINT = os.environ["KORVAL_POINT"]
ORBIT = os.environ["KORVAL_POINT_ORBIT"]

SECONDS = [0.0, 600.0, 4000.5]
RA, DEC, PA = [83.633083, 10.684708, 266.416837], [22.0145, 41.26875, -29.00781], [12.0, 305.5, 181.25]
QUATS = np.array([[0.05, -0.2, 0.6, 0.7], [-0.3, 0.1, 0.2, -0.9], [0.5, 0.5, 0.5, 0.5]])
QUATS /= np.linalg.norm(QUATS, axis=1)[:, None]


def run(*args, cwd):
    return subprocess.run([POINT, "correct", "--orbit", ORBIT, *args], cwd=cwd, capture_output=True, text=True)


def table(path, columns):
    t = fits.BinTableHDU.from_columns([fits.Column(name, fmt, array=values) for name, fmt, values in columns],
                                      name="ATTITUDE")
    t.header["TIMESYS"], t.header["MJDREFI"], t.header["MJDREFF"] = "TT", 60676, 0.25
    fits.HDUList([fits.PrimaryHDU(), t]).writeto(path)


def corrected(path):
    """The corrected values of each row of a CSV output."""
    lines = open(path).read().splitlines()
    assert lines[0].startswith("mjd,ra,dec,pa,correction_arcsec")
    return [line.split(",")[:5] for line in lines[1:]]


def test_every_role_remapped_in_any_order_past_decoys(tmp_path):
    decoy = [9.0, 8.0, 7.0]
    table(tmp_path / "plain.fits", [("TIME", "D", SECONDS), ("RA", "D", RA), ("DEC", "D", DEC), ("PA", "D", PA)])
    table(tmp_path / "decoys.fits", [("ra", "D", decoy), ("T_OBS", "D", SECONDS), ("Dec", "D", decoy),
                                     ("RA_PNT", "D", RA), ("ROLL", "D", PA), ("time", "D", decoy),
                                     ("DEC_PNT", "D", DEC), ("PA", "D", decoy)])
    assert run("--input", "plain.fits", "--output", "plain.csv", cwd=tmp_path).returncode == 0
    expected = corrected(tmp_path / "plain.csv")
    options = [["--column", "time=T_OBS"], ["--column", "ra=RA_PNT"], ["--column", "dec=dec_pnt"],
               ["--column", "pa=ROLL"]]
    for order in itertools.islice(itertools.permutations(options), 0, None, 5):
        args = [a for o in order for a in o]
        for out in ("out.csv", "out.fits"):
            r = run("--input", "decoys.fits", "--output", out, *args, cwd=tmp_path)
            assert r.returncode == 0, (args, r.stderr)
        assert corrected(tmp_path / "out.csv") == expected, args
        with fits.open(tmp_path / "out.fits") as f:
            assert list(f[1].data["RA_CORR"]) == [float(row[1]) for row in expected]
            assert list(f[1].data["ra"]) == decoy


def test_quaternion_as_one_column_or_four(tmp_path):
    table(tmp_path / "one.fits", [("TIME", "D", SECONDS), ("QPARAM", "4D", QUATS)])
    assert run("--input", "one.fits", "--output", "one.csv", cwd=tmp_path).returncode == 0
    expected = corrected(tmp_path / "one.csv")
    # the same quaternions under other names, past a QPARAM decoy, with
    # the sign of two of them turned
    signs = np.array([[1.0], [-1.0], [-1.0]])
    table(tmp_path / "att.fits", [("QPARAM", "4D", QUATS[::-1]), ("TIME", "D", SECONDS),
                                  ("ATT_Q", "4D", QUATS * signs)])
    r = run("--input", "att.fits", "--output", "att.csv", "--column", "quaternion=ATT_Q", cwd=tmp_path)
    assert r.returncode == 0, r.stderr
    assert corrected(tmp_path / "att.csv") == expected
    parts = [(name, "D", QUATS[:, k] * signs[:, 0]) for k, name in enumerate(("QX", "QY", "QZ", "QW"))]
    table(tmp_path / "parts.fits", [("TIME", "D", SECONDS), ("QPARAM", "4D", QUATS[::-1])] + parts[::-1])
    for order in (["q1=QX", "q2=QY", "q3=QZ", "q4=QW"], ["q4=QW", "q3=QZ", "q1=QX", "q2=QY"]):
        args = [a for o in order for a in ("--column", o)]
        r = run("--input", "parts.fits", "--output", "parts.csv", *args, cwd=tmp_path)
        assert r.returncode == 0, (order, r.stderr)
        assert corrected(tmp_path / "parts.csv") == expected, order


def test_ambiguous_and_corrected_columns_are_refused(tmp_path):
    base = [("TIME", "D", SECONDS), ("RA", "D", RA), ("DEC", "D", DEC), ("PA", "D", PA)]
    table(tmp_path / "good.fits", base)
    assert run("--input", "good.fits", "--output", "old.csv", cwd=tmp_path).returncode == 0
    assert run("--input", "good.fits", "--output", "corrected.fits", cwd=tmp_path).returncode == 0
    table(tmp_path / "cases.fits", [("ra", "D", [0.0] * 3)] + base)
    table(tmp_path / "twice.fits", base + [("RB", "D", [0.0] * 3)])
    raw = (tmp_path / "twice.fits").read_bytes()  # astropy writes no two columns of one name
    (tmp_path / "twice.fits").write_bytes(raw.replace(b"'RB      '", b"'RA      '"))
    old = (tmp_path / "old.csv").read_bytes()
    cases = {
        "cases.fits": ": column 'RA' appears twice: as 'ra' and 'RA' (columns 1 and 3)\n",
        "twice.fits": ": column 'RA' appears twice (columns 2 and 5)\n",
        "corrected.fits": ": column 'RA_CORR' is one that the correction writes",
    }
    for name, message in cases.items():
        r = run("--input", name, "--output", "old.csv", cwd=tmp_path)
        assert r.returncode == 1, (name, r.stderr)
        assert r.stderr.startswith(f"korval-point: {name}: HDU ") and message in r.stderr, (name, r.stderr)
        assert (tmp_path / "old.csv").read_bytes() == old


def test_csv_quaternion_with_scalar_part_reads_as_the_fits_column(tmp_path):
    # negative scalar parts, and norms off 1 by 1e-7 (accepted)
    quats = QUATS * np.array([[-1.0], [1.0], [-1.0 - 1e-7]])
    quats[1] *= 1.0 + 1e-7
    mjds = [60676.25, 60676.5, 60676.75]
    t = fits.BinTableHDU.from_columns([fits.Column("MJD", "D", array=mjds), fits.Column("QPARAM", "4D", array=quats)])
    t.header["TIMESYS"] = "TDB"
    fits.HDUList([fits.PrimaryHDU(), t]).writeto(tmp_path / "q.fits")
    assert run("--input", "q.fits", "--output", "fits.csv", cwd=tmp_path).returncode == 0
    expected = corrected(tmp_path / "fits.csv")
    rows = [f"{m!r},{q[3]!r},{q[0]!r},{q[1]!r},{q[2]!r}" for m, q in zip(mjds, quats)]
    (tmp_path / "q.csv").write_text("mjd,q4,q1,q2,q3\n" + "\n".join(rows) + "\n")
    assert run("--input", "q.csv", "--output", "csv.csv", cwd=tmp_path).returncode == 0
    assert corrected(tmp_path / "csv.csv") == expected
    # the same rotations by their vector parts with the scalar part positive
    unit = quats / np.linalg.norm(quats, axis=1)[:, None] * np.sign(quats[:, 3:])
    rows = [f"{m!r},{q[0]!r},{q[1]!r},{q[2]!r}" for m, q in zip(mjds, unit)]
    (tmp_path / "v.csv").write_text("mjd,q1,q2,q3\n" + "\n".join(rows) + "\n")
    assert run("--input", "v.csv", "--output", "v.out", cwd=tmp_path).returncode == 0
    for got, want in zip(corrected(tmp_path / "v.out"), expected):
        assert np.allclose([float(x) for x in got], [float(x) for x in want], rtol=0, atol=1e-9), (got, want)
    # remapped, past q1..q4 decoys; a norm off by 1e-5 is refused naming
    # the line, and the earlier output is kept
    rows = [f"{m!r},9,9,9,9,{q[0]!r},{q[1]!r},{q[2]!r},{q[3]!r}" for m, q in zip(mjds, quats)]
    (tmp_path / "r.csv").write_text("mjd,q1,q2,q3,q4,a,b,c,d\n" + "\n".join(rows) + "\n")
    r = run("--input", "r.csv", "--output", "r.out", "--column", "q4=d", "--column", "q2=b", "--column", "q1=a",
            "--column", "q3=c", cwd=tmp_path)
    assert r.returncode == 0, r.stderr
    assert corrected(tmp_path / "r.out") == expected
    before = (tmp_path / "csv.csv").read_bytes()
    far = quats * np.array([[1.0], [1.0 + 1e-5], [1.0]])
    rows = [f"{m!r},{q[3]!r},{q[0]!r},{q[1]!r},{q[2]!r}" for m, q in zip(mjds, far)]
    (tmp_path / "far.csv").write_text("mjd,q4,q1,q2,q3\n" + "\n".join(rows) + "\n")
    r = run("--input", "far.csv", "--output", "csv.csv", cwd=tmp_path)
    assert r.returncode == 1
    assert r.stderr.startswith("korval-point: far.csv:3: the quaternion's norm 1.00001"), r.stderr
    assert r.stderr.endswith(" is not 1 (to within 1e-6)\n"), r.stderr
    assert (tmp_path / "csv.csv").read_bytes() == before


def test_kept_decoys_under_names_of_their_own(tmp_path):
    # Decoys under the output's own names are kept, renamed, so that every
    # name of an output opens one column: CSV to CSV (exact names), FITS to
    # CSV, and CSV to FITS (names in any case).
    (tmp_path / "decoys.csv").write_text("mjd,ra,dec,pa,T,R,D,P,MJD_input\n"
                                         "1,2,3,4,60676.25,83.6,22.0,12,5\n")
    remap = ["--column", "mjd=T", "--column", "ra=R", "--column", "dec=D", "--column", "pa=P"]
    for out in ("out.csv", "out.fits"):
        r = run("--input", "decoys.csv", "--output", out, *remap, cwd=tmp_path)
        assert r.returncode == 0, r.stderr
    header, row = (tmp_path / "out.csv").read_text().splitlines()
    assert header.split(",")[5:] == ["mjd_input", "ra_input", "dec_input", "pa_input", "MJD_input"]
    assert row.split(",")[5:] == ["1", "2", "3", "4", "5"]
    with fits.open(tmp_path / "out.fits") as f:
        names = f[1].columns.names
        assert names[5:] == ["mjd_input", "ra", "dec", "pa", "MJD_input_input"]
        assert len({n.upper() for n in names}) == len(names)
        assert [f[1].data[n][0] for n in names[5:]] == ["1", "2", "3", "4", "5"]
    table(tmp_path / "decoy.fits", [("TIME", "D", SECONDS), ("RA", "D", RA), ("DEC", "D", DEC), ("PA", "D", PA),
                                    ("ra_", "D", RA), ("mjd", "D", SECONDS)])
    assert run("--input", "decoy.fits", "--output", "fits.csv", cwd=tmp_path).returncode == 0
    assert (tmp_path / "fits.csv").read_text().splitlines()[0].split(",")[5:] == ["ra_", "mjd_input"]
