"""korval-point on FITS tables and on times in several scales, against
independent references: astropy's io.fits writes the inputs and reads the
outputs (checksums verified), astropy's Time gives TDB.

Run by ctest with KORVAL_POINT (the program) and KORVAL_POINT_ORBIT (an
orbit record) in the environment.
"""
import gzip
import math
import os
import subprocess
import warnings

import numpy as np
import pytest
from astropy.io import fits
from astropy.time import Time
from astropy.utils import iers

iers.conf.auto_download = False  # ERFA's leap seconds are all that the UTC cases need

POINT = os.environ["KORVAL_POINT"]
ORBIT = os.environ["KORVAL_POINT_ORBIT"]

# ra, dec, pa in degrees, seconds of mission time
POINTINGS = [(83.633083, 22.0145, 12.0, 0.0), (10.684708, 41.26875, 305.5, 600.0),
             (266.416837, -29.00781, 181.25, 1200.5), (80.89386, -69.756126, 95.0, 4000.0),
             (299.590316, 35.201606, 240.75, 86000.0)]
REF_DAY, REF_FRACTION, ZERO = 60676, 0.125, 30.0


def run(*args, cwd):
    return subprocess.run([POINT, *args], cwd=cwd, capture_output=True, text=True)


def correct(*args, cwd):
    r = run("correct", "--orbit", ORBIT, *args, cwd=cwd)
    assert r.returncode == 0, r.stderr
    return r


def read_checked(path):
    """The HDUs of a FITS file whose every checksum astropy verifies."""
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        hdus = fits.open(path, checksum=True)
        for h in hdus:
            assert "CHECKSUM" in h.header and "DATASUM" in h.header
        return hdus


def csv_rows(path):
    lines = open(path).read().splitlines()
    return lines[0].split(","), [line.split(",") for line in lines[1:]]


def mission_mjd(t):
    """MJDREF + (TIMEZERO + TIME) / 86400 in the reader's association."""
    return REF_DAY + (REF_FRACTION + (ZERO + t) / 86400.0)


def attitude_table(timesys="TDB"):
    n = len(POINTINGS)
    cols = [fits.Column("TIME", "D", unit="s", array=[p[3] for p in POINTINGS]),
            fits.Column("FLAGS", "J", array=np.arange(n) * 7),
            fits.Column("Ra", "D", unit="deg", array=[p[0] for p in POINTINGS]),
            fits.Column("DEC", "D", unit="deg", array=[p[1] for p in POINTINGS]),
            fits.Column("pa", "D", unit="deg", array=[p[2] for p in POINTINGS]),
            fits.Column("TARGET", "12A", array=["Crab", "M31, core", "Sgr A*", "LMC", "Cyg X-1"]),
            fits.Column("RATE", "3E", unit="deg/s", array=np.arange(3 * n, dtype=np.float32).reshape(n, 3) / 8)]
    table = fits.BinTableHDU.from_columns(cols, name="ATTITUDE")
    h = table.header
    if timesys:
        h["TIMESYS"] = timesys
    h["MJDREFI"], h["MJDREFF"], h["TIMEZERO"], h["TIMEUNIT"] = REF_DAY, REF_FRACTION, ZERO, "s"
    h["TELESCOP"] = ("KESTREL", "a keyword to keep")
    h["HISTORY"] = "made for a test"
    primary = fits.PrimaryHDU()
    primary.header["ORIGIN"] = "test fixture"
    image = fits.ImageHDU(np.arange(6, dtype=np.int16).reshape(2, 3), name="AFTER")
    return fits.HDUList([primary, table, image])


def same_pointings_csv(path):
    with open(path, "w") as f:
        f.write("mjd,ra,dec,pa\n")
        for ra, dec, pa, t in POINTINGS:
            f.write(f"{mission_mjd(t)!r},{ra!r},{dec!r},{pa!r}\n")


def test_fits_table_is_corrected_like_the_same_csv_and_kept_whole(tmp_path):
    attitude_table().writeto(tmp_path / "in.fits")
    same_pointings_csv(tmp_path / "in.csv")
    correct("--input", "in.csv", "--output", "from-csv.csv", cwd=tmp_path)
    correct("--input", "in.fits", "--output", "out.fits", cwd=tmp_path)
    correct("--input", "in.fits", "--output", "from-fits.csv", cwd=tmp_path)
    names, expected = csv_rows(tmp_path / "from-csv.csv")
    assert names == ["mjd", "ra", "dec", "pa", "correction_arcsec"]

    out, given = read_checked(tmp_path / "out.fits"), fits.open(tmp_path / "in.fits")
    assert [h.name for h in out] == [h.name for h in given]
    for old, new in zip(given, out):
        for card in old.header.cards:
            if card.keyword not in ("CHECKSUM", "DATASUM", "HISTORY", "", "NAXIS1", "TFIELDS"):
                assert new.header[card.keyword] == card.value, card.keyword
    assert np.array_equal(out[2].data, given[2].data)
    table, source = out[1], given[1]
    for col in source.columns:
        assert np.array_equal(table.data[col.name], source.data[col.name]), col.name
        assert table.columns[col.name].unit == col.unit
        assert table.columns[col.name].format == col.format
    assert "made for a test" in str(table.header["HISTORY"])
    assert table.header["CREATOR"].startswith("korval-point ")
    assert "ephemeris" in str(table.header["HISTORY"])
    for name, unit, k in (("RA_CORR", "deg", 1), ("DEC_CORR", "deg", 2), ("PA_CORR", "deg", 3),
                          ("ABERR", "arcsec", 4)):
        assert table.columns[name].unit == unit
        assert list(table.data[name]) == [float(row[k]) for row in expected], name

    names, rows = csv_rows(tmp_path / "from-fits.csv")
    assert names == ["mjd", "ra", "dec", "pa", "correction_arcsec", "FLAGS", "TARGET", "RATE_1", "RATE_2", "RATE_3"]
    assert [r[:5] for r in rows[:2]] == expected[:2]
    assert rows[1][5:] == ["7", '"M31', ' core"', "0.375", "0.5", "0.625"]
    assert [r[:5] for r in rows[2:]] == expected[2:]


def test_quaternion_column_is_normalised_and_corrected_quaternion_written(tmp_path):
    # unit quaternions, one with a negative scalar part, two off unit norm
    # by less than the 1e-6 accepted
    quats = np.array([[0.05, -0.2, 0.6, 0.7], [-0.3, 0.1, 0.2, -0.9], [0.0, 0.0, 0.0, 1.0], [0.5, 0.5, 0.5, 0.5]])
    quats = quats / np.linalg.norm(quats, axis=1)[:, None] * np.array([[1.0], [1 + 9e-7], [1 - 9e-7], [1.0]])
    cols = [fits.Column("MJD", "D", unit="d", array=[60676.1, 60676.2, 60676.3, 60676.4]),
            fits.Column("QPARAM", "4D", array=quats)]
    table = fits.BinTableHDU.from_columns(cols)
    table.header["TIMESYS"] = "TDB"
    fits.HDUList([fits.PrimaryHDU(), table]).writeto(tmp_path / "q.fits")
    with open(tmp_path / "q.csv", "w") as f:
        f.write("mjd,q1,q2,q3\n")
        for mjd, q in zip([60676.1, 60676.2, 60676.3, 60676.4], quats):
            norm = math.sqrt(((q[0] * q[0] + q[1] * q[1]) + q[2] * q[2]) + q[3] * q[3])
            scale = -norm if q[3] < 0 else norm
            f.write(f"{mjd!r},{q[0] / scale!r},{q[1] / scale!r},{q[2] / scale!r}\n")
    correct("--input", "q.csv", "--output", "q-csv.csv", cwd=tmp_path)
    correct("--input", "q.fits", "--output", "q-fits.csv", "--quaternion-out", cwd=tmp_path)
    correct("--input", "q.fits", "--output", "q.fits.out", "--output-format", "fits", "--quaternion-out",
            cwd=tmp_path)
    _, expected = csv_rows(tmp_path / "q-csv.csv")
    names, rows = csv_rows(tmp_path / "q-fits.csv")
    assert names == ["mjd", "ra", "dec", "pa", "correction_arcsec", "q1", "q2", "q3", "q4"]
    assert [r[:5] for r in rows] == expected
    table = read_checked(tmp_path / "q.fits.out")[1]
    for row, q in zip(rows, table.data["Q_CORR"]):
        assert [float(x) for x in row[5:]] == list(q)
        assert q[3] >= 0 and abs(np.dot(q, q) - 1) < 1e-14
        # the first row of the quaternion's matrix points at the corrected ra, dec
        x = np.array([q[3] ** 2 + q[0] ** 2 - q[1] ** 2 - q[2] ** 2, 2 * (q[2] * q[3] + q[0] * q[1]),
                      2 * (q[0] * q[2] - q[1] * q[3])])
        ra, dec = math.radians(float(row[1])), math.radians(float(row[2]))
        assert np.allclose(x, [math.cos(ra) * math.cos(dec), math.sin(ra) * math.cos(dec), math.sin(dec)],
                           atol=1e-14)


TIMES = [("2016-12-31T23:59:59.5", "utc"), ("2016-12-31T23:59:60.5", "utc"), ("2017-01-01T00:00:00", "utc"),
         ("2025-01-01T12:00:00.250Z", "utc"), ("2025-01-01T12:00:00.250", "tt"), ("2025-01-01T12:00:00.250", "tai"),
         ("1999-06-30T06:30:00", "utc"), ("2025-01-01T12:00:00.250", "tdb")]


def astropy_tdb(iso, scale):
    t = Time(iso.rstrip("Z"), format="isot", scale=scale).tdb
    return (t.jd1 - 2400000.5) + t.jd2


@pytest.mark.parametrize("iso,scale", TIMES)
def test_state_gives_tdb_as_astropy_does(tmp_path, iso, scale):
    r = run("state", "--orbit", ORBIT, "--time", iso, "--time-scale", scale, cwd=tmp_path)
    assert r.returncode == 0, r.stderr
    lines = r.stdout.splitlines()
    if scale == "tdb":
        assert lines[1].endswith("(TDB for the Sun and the Moon)")
        tdb = float(lines[1].split()[2].rstrip(","))
    else:
        assert lines[1].endswith(f" {scale.upper()} (as given)")
        assert " TDB, " in lines[2] and "(TDB for the orbit record)" in lines[2]
        assert lines[3].startswith("TDB            MJD ") and lines[3].endswith("(TDB for the Sun and the Moon)")
        tdb = float(lines[3].split()[2])
    assert abs(tdb - astropy_tdb(iso, scale)) < 2e-11  # days: 2 microseconds


@pytest.mark.parametrize("timesys", ["TT", "TAI", "UTC", "TDB", "TDT"])
def test_fits_times_follow_the_keywords(tmp_path, timesys):
    attitude_table(timesys).writeto(tmp_path / "in.fits")
    correct("--input", "in.fits", "--output", "out.csv", cwd=tmp_path)
    _, rows = csv_rows(tmp_path / "out.csv")
    scale = {"TDT": "tt"}.get(timesys, timesys.lower())
    for row, p in zip(rows, POINTINGS):
        expected = Time(REF_DAY, REF_FRACTION + (ZERO + p[3]) / 86400.0, format="mjd", scale=scale).tdb
        assert abs(float(row[0]) - ((expected.jd1 - 2400000.5) + expected.jd2)) < 1e-11  # the output's mjd is TDB


def test_a_utc_date_past_the_leap_second_table_warns_once(tmp_path):
    with open(tmp_path / "late.csv", "w") as f:
        f.write("time,ra,dec,pa\n")
        for k in range(3):
            f.write(f"2055-03-0{k + 1}T00:00:00,10,20,30\n")
    r = correct("--input", "late.csv", "--time-scale", "utc", "--output", "late-out.csv", cwd=tmp_path)
    assert r.stderr.count("leap-second table") == 1 and "late.csv:2: the UTC date" in r.stderr
    assert "leap-second" not in correct("--input", "late.csv", "--time-scale", "tt", "--output", "x.csv",
                                        cwd=tmp_path).stderr


def test_gzip_input_reads_like_the_file(tmp_path):
    attitude_table().writeto(tmp_path / "in.fits")
    (tmp_path / "in.fits.gz").write_bytes(gzip.compress((tmp_path / "in.fits").read_bytes()))
    plain = correct("--input", "in.fits", cwd=tmp_path).stdout
    assert correct("--input", "in.fits.gz", cwd=tmp_path).stdout == plain
    with open(tmp_path / "in.fits.gz", "rb") as f:
        piped = subprocess.run([POINT, "correct", "--orbit", ORBIT], stdin=f, capture_output=True, text=True)
    assert piped.returncode == 0 and piped.stdout == plain


def test_a_table_of_many_chunks_gives_the_same_bytes_from_disk_and_from_memory(tmp_path):
    """A file is read and written in chunks of rows; gzip input is read whole
    and standard output built whole: all three give the same bytes."""
    n, note = 10000, "x" * 400
    columns = [fits.Column("TIME", "D", array=np.arange(n) * 10.0),
               fits.Column("RA", "D", array=np.linspace(0.0, 359.0, n)),
               fits.Column("DEC", "D", array=np.linspace(-80.0, 80.0, n)),
               fits.Column("PA", "D", array=np.full(n, 30.0)),
               fits.Column("NOTE", f"{len(note)}A", array=np.full(n, note))]
    table = fits.BinTableHDU.from_columns(columns)
    table.header["TIMESYS"], table.header["MJDREF"] = "TT", float(REF_DAY)
    after = fits.ImageHDU(np.arange(6, dtype=np.int16), name="AFTER")
    fits.HDUList([fits.PrimaryHDU(), table, after]).writeto(tmp_path / "in.fits")
    (tmp_path / "in.fits.gz").write_bytes(gzip.compress((tmp_path / "in.fits").read_bytes(), 1))
    correct("--input", "in.fits", "--output", "out.fits", "--threads", "2", cwd=tmp_path)
    correct("--input", "in.fits.gz", "--output", "from-gzip.fits", cwd=tmp_path)
    piped = subprocess.run([POINT, "correct", "--orbit", ORBIT, "--input", "in.fits", "--output-format", "fits"],
                           cwd=tmp_path, capture_output=True)
    out = (tmp_path / "out.fits").read_bytes()
    assert (tmp_path / "from-gzip.fits").read_bytes() == out and piped.stdout == out
    with read_checked(tmp_path / "out.fits") as hdus:
        assert len(hdus[1].data) == n and hdus[1].data["NOTE"][-1] == note and hdus["AFTER"].data[5] == 5


def test_csv_to_fits_keeps_the_extra_columns(tmp_path):
    with open(tmp_path / "in.csv", "w") as f:
        f.write("id,mjd,ra,dec,pa,note\nA1,60676.5,10,20,30,first\nB22,60676.75,11,21,31,\n")
    csv_out = correct("--input", "in.csv", "--quaternion-out", cwd=tmp_path).stdout
    names, rows = csv_rows_text(csv_out)
    assert names == ["mjd", "ra", "dec", "pa", "correction_arcsec", "q1", "q2", "q3", "q4", "id", "note"]
    assert rows[1][9:] == ["B22", ""]
    fits_bytes = subprocess.run([POINT, "correct", "--orbit", ORBIT, "--input", "in.csv", "--output-format",
                                 "fits"], cwd=tmp_path, capture_output=True).stdout
    (tmp_path / "out.fits").write_bytes(fits_bytes)
    table = read_checked(tmp_path / "out.fits")[1]
    assert table.header["TIMESYS"] == "TDB"
    assert list(table.data["MJD"]) == [60676.5, 60676.75]
    assert list(table.data["id"]) == ["A1", "B22"] and list(table.data["note"]) == ["first", ""]
    assert list(table.data["RA_CORR"]) == [float(r[1]) for r in rows]


def csv_rows_text(text):
    lines = text.splitlines()
    return lines[0].split(","), [line.split(",") for line in lines[1:]]


def bad_tables(tmp_path):
    """name -> (bytes of the file, what the message must say)"""
    cases = {}
    fits.HDUList([fits.PrimaryHDU(np.zeros(4))]).writeto(tmp_path / "image.fits")
    cases["image.fits"] = "not a table"
    hdus = attitude_table()
    hdus[1].columns.del_col("DEC")
    hdus.writeto(tmp_path / "no-dec.fits")
    cases["no-dec.fits"] = "HDU 1 'ATTITUDE': missing column 'DEC'"
    q = fits.BinTableHDU.from_columns([fits.Column("TIME", "D", array=[0.0]),
                                       fits.Column("QPARAM", "3D", array=[[0.0, 0.0, 0.0]])])
    q.header["TIMESYS"], q.header["MJDREF"] = "TT", 60676.0
    fits.HDUList([fits.PrimaryHDU(), q]).writeto(tmp_path / "three.fits")
    cases["three.fits"] = "HDU 1: column 'QPARAM' has 3 elements per row, not 4"
    q = fits.BinTableHDU.from_columns([fits.Column("MJD", "D", array=[60676.0, 60676.1]),
                                       fits.Column("QPARAM", "4D", array=[[0.0, 0.0, 0.0, 1.0], [0.0, 0.0, 0.6, 0.8001]])])
    q.header["TIMESYS"] = "TT"
    fits.HDUList([fits.PrimaryHDU(), q]).writeto(tmp_path / "norm.fits")
    cases["norm.fits"] = "HDU 1, row 2: the quaternion's norm 1.00008"
    hdus = attitude_table()
    hdus[1].data["Ra"][2] = np.nan
    hdus.writeto(tmp_path / "null-ra.fits")
    cases["null-ra.fits"] = "HDU 1 'ATTITUDE', row 3: column 'Ra' is NULL"
    t = fits.BinTableHDU.from_columns([fits.Column("TIME", "J", null=-1, array=[0, 60, -1]),
                                       fits.Column("RA", "D", array=[1.0] * 3), fits.Column("DEC", "D", array=[2.0] * 3),
                                       fits.Column("PA", "D", array=[3.0] * 3)])
    t.header["TIMESYS"], t.header["MJDREF"] = "TT", 60676.0
    fits.HDUList([fits.PrimaryHDU(), t]).writeto(tmp_path / "null-time.fits")
    cases["null-time.fits"] = "HDU 1, row 3: column 'TIME' is NULL"
    attitude_table(timesys=None).writeto(tmp_path / "no-timesys.fits")
    cases["no-timesys.fits"] = "HDU 1 'ATTITUDE': no TIMESYS keyword"
    attitude_table("GPS").writeto(tmp_path / "gps.fits")
    cases["gps.fits"] = "HDU 1 'ATTITUDE': TIMESYS 'GPS' is not one of"
    attitude_table().writeto(tmp_path / "full.fits")
    whole = (tmp_path / "full.fits").read_bytes()
    (tmp_path / "truncated.fits").write_bytes(whole[:2880 * 2 + 100])
    cases["truncated.fits"] = "HDU 1 'ATTITUDE', row 2: the file is truncated"  # 100 bytes into 60-byte rows
    return cases


def test_bad_fits_names_file_hdu_and_row_and_keeps_the_old_output(tmp_path):
    same_pointings_csv(tmp_path / "good.csv")
    for out in ("old.fits", "old.csv"):
        correct("--input", "good.csv", "--output", out, cwd=tmp_path)
    before = {out: (tmp_path / out).read_bytes() for out in ("old.fits", "old.csv")}
    for name, message in bad_tables(tmp_path).items():
        for out in before:
            r = run("correct", "--orbit", ORBIT, "--input", name, "--output", out, cwd=tmp_path)
            assert r.returncode == 1, (name, r.stderr)
            assert r.stderr.startswith(f"korval-point: {name}: ") and message in r.stderr, (name, r.stderr)
            assert (tmp_path / out).read_bytes() == before[out]
    assert sorted(p.name for p in tmp_path.iterdir() if p.name.startswith(".")) == []


def test_kept_columns_are_written_as_their_values(tmp_path):
    """Every kind of kept column reaches a CSV output as astropy reads its
    values (scaled, unsigned, null, logical, text); bit, complex and
    variable-length columns are left out of a CSV and kept in a FITS output
    whole."""
    n = 3
    vla = np.array([np.array([1.5, 2.5]), np.array([-0.25]), np.array([], dtype=float)], dtype=object)
    cols = [fits.Column("MJD", "D", array=[60676.1, 60676.2, 60676.3]),
            fits.Column("RA", "D", array=[1.0, 2.0, 3.0]), fits.Column("DEC", "D", array=[4.0, 5.0, 6.0]),
            fits.Column("PA", "D", array=[7.0, 8.0, 9.0]),
            fits.Column("V", "PD()", array=vla),
            fits.Column("U16", "I", bzero=32768, array=np.array([0, 40000, 65535], dtype=np.uint16)),
            fits.Column("U64", "K", bzero=2**63, array=np.array([0, 2**63 + 5, 2**64 - 1], dtype=np.uint64)),
            fits.Column("HALF", "J", array=[3, -4, 7]),  # scaled by TSCAL8 = 0.5 below
            fits.Column("N", "J", null=-99, array=[1, -99, 3]),
            fits.Column("OK", "2L", array=[[True, False], [False, True], [True, True]]),
            fits.Column("E", "E", array=np.array([0.1, np.nan, -3e-5], dtype=np.float32)),
            fits.Column("S", "7A", array=["a,b", 'say "x"', ""]),
            fits.Column("BITS", "9X", array=np.eye(n, 9, dtype=bool)),  # rows of an odd width
            fits.Column("Z", "C", array=[1 + 2j] * n)]
    table = fits.BinTableHDU.from_columns(cols)
    table.header["TIMESYS"] = "TDB"
    fits.HDUList([fits.PrimaryHDU(), table]).writeto(tmp_path / "kinds.fits")
    with fits.open(tmp_path / "kinds.fits", mode="update") as hdus:
        hdus[1].header.insert("TFORM8", ("TSCAL8", 0.5), after=True)
    correct("--input", "kinds.fits", "--output", "kinds.csv", cwd=tmp_path)
    lines = (tmp_path / "kinds.csv").read_text().splitlines()
    assert lines[0].split(",")[5:] == ["U16", "U64", "HALF", "N", "OK_1", "OK_2", "E", "S"]
    tails = [line.split(",", 5)[5] for line in lines[1:]]
    assert tails == ['0,0,1.5,1,T,F,0.1,"a,b"',
                     '40000,9223372036854775813,-2,,F,T,,"say ""x"""',
                     '65535,18446744073709551615,3.5,3,T,T,-3e-05,']
    correct("--input", "kinds.fits", "--output", "kinds-out.fits", cwd=tmp_path)
    out, given = read_checked(tmp_path / "kinds-out.fits")[1], fits.open(tmp_path / "kinds.fits")[1]
    for name in ("V", "U16", "U64", "HALF", "N", "OK", "E", "S", "BITS", "Z"):
        for a, b in zip(out.data[name], given.data[name]):
            assert np.array_equal(a, b, equal_nan=name == "E"), name
    assert [list(v) for v in out.data["V"]] == [[1.5, 2.5], [-0.25], []]


def gti_then_attitude():
    """A GTI table, an image, then the attitude table (HDU 3 as astropy counts)."""
    hdus = attitude_table()
    gti = fits.BinTableHDU.from_columns([fits.Column("START", "D", array=[0.0]), fits.Column("STOP", "D", array=[9e4])],
                                        name="GTI")
    return fits.HDUList([hdus[0], gti, hdus[2], hdus[1]])


def test_hdu_chooses_the_table_by_name_or_number_and_the_default_finds_it(tmp_path):
    gti_then_attitude().writeto(tmp_path / "in.fits")
    attitude_table().writeto(tmp_path / "plain.fits")
    expected = correct("--input", "plain.fits", cwd=tmp_path).stdout
    for choice in ([], ["--hdu", "3"], ["--hdu", "attitude"], ["--hdu", "ATTITUDE"]):
        assert correct("--input", "in.fits", *choice, cwd=tmp_path).stdout == expected, choice
    correct("--input", "in.fits", "--hdu", "Attitude", "--output", "out.fits", cwd=tmp_path)
    out, given = read_checked(tmp_path / "out.fits"), fits.open(tmp_path / "in.fits")
    assert [h.name for h in out] == ["PRIMARY", "GTI", "AFTER", "ATTITUDE"]
    assert "RA_CORR" not in out["GTI"].columns.names and np.array_equal(out["GTI"].data, given["GTI"].data)
    assert list(out["ATTITUDE"].data["RA_CORR"]) == [float(r.split(",")[1]) for r in expected.splitlines()[1:]]
    # a row's message names the chosen table by astropy's number and its EXTNAME
    hdus = gti_then_attitude()
    hdus[3].data["DEC"][1] = np.nan
    hdus.writeto(tmp_path / "bad.fits")
    r = run("correct", "--orbit", ORBIT, "--input", "bad.fits", cwd=tmp_path)
    assert r.returncode == 1 and r.stderr.startswith("korval-point: bad.fits: HDU 3 'ATTITUDE', row 2: column 'DEC'")


def test_hdu_refusals_name_what_is_there(tmp_path):
    gti_then_attitude().writeto(tmp_path / "in.fits")
    hdus = gti_then_attitude()
    hdus[3].columns.del_col("DEC")
    hdus.writeto(tmp_path / "no-dec.fits")
    cases = [
        (["--hdu", "0"], 1, "in.fits: HDU 0: it is the primary HDU, not a binary table"),
        (["--hdu", "2"], 1, "in.fits: HDU 2 'AFTER': it is an image extension, not a binary table"),
        (["--hdu", "4"], 1, "in.fits: there is no HDU 4: the file's HDUs are numbered 0 to 3"),
        (["--hdu", "EVENTS"], 1, "in.fits: no HDU has the EXTNAME 'EVENTS' (the file holds HDU 0, HDU 1 'GTI', "
                                 "HDU 2 'AFTER', HDU 3 'ATTITUDE')"),
        (["--hdu", "gti"], 1, "in.fits: HDU 1 'GTI': missing column 'TIME'"),
        (["--hdu", "-1"], 2, "--hdu: '-1' is not an HDU number"),
        (["--hdu", ""], 2, "--hdu: '' is empty"),
        (["--hdu", "x" * 69], 2, "is longer than 68 characters"),
        ([], 1, None),
    ]
    for args, status, message in cases:
        name = "no-dec.fits" if message is None else "in.fits"
        r = run("correct", "--orbit", ORBIT, "--input", name, *args, cwd=tmp_path)
        assert r.returncode == status, (args, r.stderr)
        if message is None:  # no table has the columns: each one seen and what it lacks
            assert r.stderr.endswith("; HDU 3 'ATTITUDE': missing column 'DEC'\n"), r.stderr
            message = ("no-dec.fits: no binary table has the time and attitude columns (choose one with --hdu): "
                       "HDU 1 'GTI': missing column 'TIME' (or 'MJD'")
        assert message in r.stderr and (status == 2 or r.stderr.startswith("korval-point: ")), (args, r.stderr)


def test_a_variable_length_array_is_refused_in_a_role(tmp_path):
    arrays = np.array([np.array([1.5, 2.5])] * len(POINTINGS), dtype=object)
    hdus = attitude_table()
    columns = [c for c in hdus[1].columns if c.name != "Ra"] + [fits.Column("RA", "PD()", array=arrays)]
    hdus[1] = fits.BinTableHDU.from_columns(columns, header=hdus[1].header)
    hdus.writeto(tmp_path / "role.fits")
    r = run("correct", "--orbit", ORBIT, "--input", "role.fits", cwd=tmp_path)
    assert r.returncode == 1 and r.stderr == (
        "korval-point: role.fits: HDU 1 'ATTITUDE': column 'RA' is a variable-length array (TFORM 'PD(2)'), "
        "not 1 number per row\n"), r.stderr


def raw_table(ttype2="TTYPE2  = 'RA'", empty="0A"):
    """A primary HDU and a one-row table of TIME, RA, DEC, PA (doubles) and
    a zero-width NOTE column, its second TTYPE card given whole."""
    def block(cards):
        text = "".join(c.ljust(80) for c in cards + ["END"])
        return text.ljust(-(-len(text) // 2880) * 2880).encode()

    def fixed(keyword, value):  # the fixed format of a mandatory keyword
        return f"{keyword:8}= {value:>20}"
    table = block(["XTENSION= 'BINTABLE'", fixed("BITPIX", 8), fixed("NAXIS", 2), fixed("NAXIS1", 32),
                   fixed("NAXIS2", 1), fixed("PCOUNT", 0), fixed("GCOUNT", 1), fixed("TFIELDS", 5), "TTYPE1  = 'TIME'", "TFORM1  = 'D'", ttype2,
                   "TFORM2  = 'D'", "TTYPE3  = 'DEC'", "TFORM3  = 'D'", "TTYPE4  = 'PA'", "TFORM4  = 'D'",
                   "TTYPE5  = 'NOTE'", f"TFORM5  = '{empty}'", "TIMESYS = 'TT'", "MJDREF  = 60676.0"])
    row = np.array([60.0, 10.0, 20.0, 30.0], dtype=">f8").tobytes()
    return block([fixed("SIMPLE", "T"), fixed("BITPIX", 8), fixed("NAXIS", 0)]) + table + row.ljust(2880, b"\0")


def test_a_zero_width_column_is_kept_empty(tmp_path):
    (tmp_path / "empty.fits").write_bytes(raw_table())
    names, rows = csv_rows_text(correct("--input", "empty.fits", cwd=tmp_path).stdout)
    assert names[-1] == "NOTE" and rows[0][-1] == "" and rows[0][1:4] != ["10", "20", "30"]
    correct("--input", "empty.fits", "--output", "out.fits", cwd=tmp_path)
    table = read_checked(tmp_path / "out.fits")[1]
    assert table.columns["NOTE"].format == "0A" and float(table.data["RA_CORR"][0]) == float(rows[0][1])


def test_a_long_unquoted_ttype_is_refused_from_a_file_and_from_standard_input(tmp_path):
    """CFITSIO 4.2.0 overflows a buffer on this card; it must never see it."""
    (tmp_path / "long.fits").write_bytes(raw_table("TTYPE2  = " + "X" * 70))
    (tmp_path / "long.fits.gz").write_bytes(gzip.compress((tmp_path / "long.fits").read_bytes()))
    expected = ": HDU 1: keyword 'TTYPE2': its value is not a quoted string\n"
    for name in ("long.fits", "long.fits.gz"):
        r = run("correct", "--orbit", ORBIT, "--input", name, cwd=tmp_path)
        assert r.returncode == 1 and r.stderr == f"korval-point: {name}{expected}", r.stderr
        with open(tmp_path / name, "rb") as f:
            r = subprocess.run([POINT, "correct", "--orbit", ORBIT], stdin=f, capture_output=True, text=True)
        assert r.returncode == 1 and r.stderr.endswith(expected), r.stderr
