"""korval-point on one set of instants written in every form it reads (TDB
and TT MJDs, ISO UTC with and without Z, FITS mission seconds in each
TIMESYS), with an orbit record in each time scale and with an orbit
ephemeris message: every form gives the same corrected pointing.  astropy's
Time writes the instants in each scale.  Also the zones of ISO times, the
ISO text kept in the output, and times too large for any arithmetic.

Run by ctest with KORVAL_POINT (the program) and KORVAL_POINT_ORBIT (an
orbit record) in the environment.
"""
import os
import re
import subprocess

import numpy as np
import pytest
from astropy.io import fits
from astropy.time import Time
from astropy.utils import iers

iers.conf.auto_download = False

POINT = os.environ["KORVAL_POINT"]
ORBIT = os.environ["KORVAL_POINT_ORBIT"]
OEM = os.path.join(os.path.dirname(ORBIT), "leo-observatory.oem")
SCALES = ("tdb", "tt", "tai", "utc")

# TDB instants inside the sample OEM's span (2025-01-01), and attitudes.
TDB = 60676.0 + np.array([0.0123456789, 0.25, 0.5, 0.7654321, 0.99])
RA, DEC, PA = [83.6, 10.7, 266.4, 80.9, 299.6], [22.0, 41.3, -29.0, -69.8, 35.2], [12.0, 305.5, 181.25, 95.0, 240.75]
# The instant of each form is rounded to a double MJD (0.3 us), so the
# velocities differ in their last bits; the library's matrix correction
# turns any such change into up to 1.3e-7 arcsec (measured: 1e-9 m/s gives
# 4e-8 arcsec, 1e-6 m/s 1.3e-7), far above the 1e-11 arcsec that the change
# itself moves the pointing by.
ROUNDING_DEG = 3e-7 / 3600.0


def run(*args, cwd):
    return subprocess.run([POINT, *args], cwd=cwd, capture_output=True, text=True)


def instants(scale):
    return getattr(Time(TDB, format="mjd", scale="tdb"), scale)


def mjd_text(t):
    """The two-part time as one MJD, to the double nearest."""
    return repr((t.jd1 - 2400000.5) + t.jd2)


def csv_input(path, times):
    with open(path, "w") as f:
        f.write("time,ra,dec,pa\n" if "T" in times[0] else "mjd,ra,dec,pa\n")
        for t, ra, dec, pa in zip(times, RA, DEC, PA):
            f.write(f"{t},{ra!r},{dec!r},{pa!r}\n")


def fits_input(path, scale):
    t = instants(scale)
    seconds = ((t.jd1 - 2400000.5 - 60676.0) + t.jd2) * 86400.0
    table = fits.BinTableHDU.from_columns(
        [fits.Column("TIME", "D", array=seconds), fits.Column("RA", "D", array=RA),
         fits.Column("DEC", "D", array=DEC), fits.Column("PA", "D", array=PA)])
    table.header["TIMESYS"], table.header["MJDREFI"], table.header["MJDREFF"] = scale.upper(), 60676, 0.0
    fits.HDUList([fits.PrimaryHDU(), table]).writeto(path)


def record_in(path, scale):
    """The sample record with its epoch written in scale."""
    text = open(ORBIT).read()
    epoch = Time(60676.0, format="mjd", scale="tdb")
    text = re.sub(r"^epoch_time = .*$", f"epoch_time = {mjd_text(getattr(epoch, scale))}", text, flags=re.M)
    with open(path, "w") as f:
        f.write(f'time_scale = "{scale}"\n' + text)


def inputs(tmp_path):
    """Every form of the instants: (name, file, options)."""
    forms = []
    for scale in ("tdb", "tt"):
        csv_input(tmp_path / f"{scale}.csv", [mjd_text(t) for t in instants(scale)])
        forms.append((f"{scale} mjd", f"{scale}.csv", ["--time-scale", scale]))
    iso = [time_with_nanoseconds(t) for t in instants("utc")]
    csv_input(tmp_path / "utc.csv", iso)
    forms.append(("iso utc", "utc.csv", ["--time-scale", "utc"]))
    csv_input(tmp_path / "z.csv", [t + "Z" for t in iso])
    forms.append(("iso Z", "z.csv", []))
    for scale in SCALES:
        fits_input(tmp_path / f"{scale}.fits", scale)
        forms.append((f"fits {scale}", f"{scale}.fits", []))
    return forms


def time_with_nanoseconds(t):
    """An ISO UTC text of t to the nanosecond, from astropy's calendar fields."""
    y, mo, d, h, mi, s = t.ymdhms
    whole = int(np.floor(s))
    return f"{y:04d}-{mo:02d}-{d:02d}T{h:02d}:{mi:02d}:{whole:02d}.{int(round((s - whole) * 1e9)):09d}"


def corrected(tmp_path, orbit, name, options):
    r = run("correct", "--orbit", orbit, "--input", name, "--output", "-", "--output-format", "csv", *options,
            cwd=tmp_path)
    assert r.returncode == 0, r.stderr
    lines = r.stdout.splitlines()
    return np.array([[float(x) for x in line.split(",")[:5]] for line in lines[1:]])


def test_every_form_of_an_instant_gives_the_same_pointing(tmp_path):
    forms = inputs(tmp_path)
    orbits = []
    for scale in SCALES:
        record_in(tmp_path / f"record-{scale}.toml", scale)
        orbits.append(str(tmp_path / f"record-{scale}.toml"))
    orbits.append(OEM)
    records = None
    for orbit in orbits:
        reference = corrected(tmp_path, orbit, *forms[0][1:])
        for name, path, options in forms[1:]:
            got = corrected(tmp_path, orbit, path, options)
            assert np.max(np.abs(got[:, 0] - reference[:, 0])) < 2e-11, (orbit, name)  # the TDB, days
            angles = np.abs(got[:, 1:4] - reference[:, 1:4])
            assert np.max(np.minimum(angles, 360.0 - angles)) < ROUNDING_DEG, (orbit, name)
            assert np.max(np.abs(got[:, 4] - reference[:, 4])) < 1e-8, (orbit, name)
        if orbit != OEM:
            # A record's rates are per second of its own scale, so records
            # whose epochs are one instant drift apart by (TDB - TT)'s rate,
            # 3e-10: 3e-5 s in a day, 2e-7 arcsec here.
            records = reference if records is None else records
            assert np.max(np.abs(reference[:, 1:3] - records[:, 1:3])) < 1e-6 / 3600.0, orbit


def test_iso_times_are_kept_and_their_zone_read(tmp_path):
    (tmp_path / "in.csv").write_text("id,time,ra,dec,pa\nA,2017-01-01T00:00:01Z,10,20,30\n"
                                     "B, 2017-01-01T00:00:02 ,10,20,30\n")
    r = run("correct", "--orbit", ORBIT, "--input", "in.csv", "--time-scale", "utc", cwd=tmp_path)
    assert r.returncode == 0, r.stderr
    header, *rows = r.stdout.splitlines()
    assert header == "mjd,ra,dec,pa,correction_arcsec,id,time"
    assert [row.split(",")[5:] for row in rows] == [["A", "2017-01-01T00:00:01Z"], ["B", " 2017-01-01T00:00:02 "]]
    tdb = Time("2017-01-01T00:00:01", scale="utc").tdb
    assert abs(float(rows[0].split(",")[0]) - ((tdb.jd1 - 2400000.5) + tdb.jd2)) < 2e-11  # the mjd is TDB
    # A Z time is UTC without --time-scale: the same row as under utc.
    z = run("correct", "--orbit", ORBIT, "--input", "in.csv", cwd=tmp_path)
    assert z.returncode == 0 and z.stdout.splitlines()[1] == rows[0]


def test_a_fits_output_of_a_csv_says_its_mjd_is_tdb(tmp_path):
    (tmp_path / "in.csv").write_text("mjd,ra,dec,pa\n60676.5,10,20,30\n")
    csv = run("correct", "--orbit", ORBIT, "--input", "in.csv", "--time-scale", "tt", cwd=tmp_path)
    r = run("correct", "--orbit", ORBIT, "--input", "in.csv", "--time-scale", "tt", "--output", "out.fits",
            cwd=tmp_path)
    assert csv.returncode == 0 and r.returncode == 0, r.stderr
    table = fits.open(tmp_path / "out.fits")["POINTINGS"]
    assert table.header["TIMESYS"] == "TDB"
    assert table.data["MJD"][0] == float(csv.stdout.splitlines()[1].split(",")[0])


@pytest.mark.parametrize("text,options,message", [
    ("2017-01-01T00:00:01Z", ["--time-scale", "tt"],
     "in.csv:3: column 'time': '2017-01-01T00:00:01Z' ends in Z, which means UTC, but the time scale given is TT"),
    ("2017-01-01T00:00:01+01:00", [], "in.csv:3: column 'time': '2017-01-01T00:00:01+01:00' has an offset from UTC"),
    ("2016-12-31T23:59:60.5", ["--time-scale", "tai"], "a TAI minute has 60 seconds (--time-scale utc reads UTC)"),
    ("2016-12-31T23:59:60.5", [], "a TDB minute has 60 seconds (--time-scale utc reads UTC)"),
    ("2025-01-01T12:00:05.5e1", [], "'2025-01-01T12:00:05.5e1' is not an ISO 8601 date-time"),
])
def test_zones_offsets_and_leap_seconds_refused_naming_the_line(tmp_path, text, options, message):
    (tmp_path / "in.csv").write_text(f"time,ra,dec,pa\n2017-01-01T00:00:00,10,20,30\n{text},10,20,30\n")
    (tmp_path / "out.csv").write_text("earlier output\n")
    r = run("correct", "--orbit", ORBIT, "--input", "in.csv", "--output", "out.csv", *options, cwd=tmp_path)
    assert r.returncode == 1 and message in r.stderr and r.stderr.startswith("korval-point: "), r.stderr
    assert (tmp_path / "out.csv").read_text() == "earlier output\n"


@pytest.mark.parametrize("keyword,value,shown", [("TIMEZERO", 1e308, r"1\.1574074074074075e\+303"),
                                                 ("TSCAL1", 1e300, r"1\.157407407407407\d*e\+297")])
def test_huge_fits_times_are_refused_with_their_value(tmp_path, keyword, value, shown):
    table = fits.BinTableHDU.from_columns(
        [fits.Column("TIME", "D", array=[100.0]), fits.Column("RA", "D", array=[10.0]),
         fits.Column("DEC", "D", array=[20.0]), fits.Column("PA", "D", array=[30.0])])
    table.header["TIMESYS"], table.header["MJDREF"] = "TT", 60676.0
    table.header[keyword] = value
    fits.HDUList([fits.PrimaryHDU(), table]).writeto(tmp_path / "huge.fits")
    r = run("correct", "--orbit", ORBIT, "--input", "huge.fits", "--output", "out.csv", cwd=tmp_path)
    assert r.returncode == 1 and re.search(f"row 1: MJD {shown} is outside the times korval reads", r.stderr), r.stderr
    assert not (tmp_path / "out.csv").exists()
    for mjd in ("1e300", "1e17"):
        r = run("state", "--orbit", ORBIT, "--mjd", mjd, "--time-scale", "tt", cwd=tmp_path)
        assert r.returncode == 1 and f"MJD {float(mjd):g} is outside the times korval reads" in r.stderr, r.stderr


def test_orbit_record_in_its_scale(tmp_path):
    r = run("orbit-record", "--semi-major-axis", "6928137", "--eccentricity", "0.001", "--inclination", "97.6",
            "--raan", "10", "--arg-perigee", "20", "--mean-anomaly", "30", "--epoch", "60676", "--time-scale", "tt",
            "--output", "tt.toml", cwd=tmp_path)
    assert r.returncode == 0, r.stderr
    assert '\ntime_scale = "tt"\n' in (tmp_path / "tt.toml").read_text()
    state = run("state", "--orbit", "tt.toml", "--mjd", "60676.5", cwd=tmp_path)
    assert state.returncode == 0, state.stderr
    lines = state.stdout.splitlines()
    assert lines[0].endswith("(epoch MJD 60676 TT)")
    assert lines[1] == "time           MJD 60676.5 TDB (as given)"
    assert " TT, " in lines[2] and lines[2].endswith("(TT for the orbit record)")
    tt = Time(60676.5, format="mjd", scale="tdb").tt
    assert abs(float(lines[2].split()[2]) - ((tt.jd1 - 2400000.5) + tt.jd2)) < 2e-11
    (tmp_path / "bad.toml").write_text('time_scale = "TT"\n' + open(ORBIT).read())
    bad = run("state", "--orbit", "bad.toml", "--mjd", "60676.5", cwd=tmp_path)
    assert bad.returncode == 1 and "bad.toml:1: time_scale is not one of" in bad.stderr, bad.stderr


def test_state_in_tt_gives_the_tdb_of_erfa(tmp_path):
    """TDB - TT from the table, at 500 instants over the ephemeris's span:
    the TDB printed is eraDtdb's within one unit in the last place."""
    import erfa
    rng = np.random.default_rng(500)
    for mjd in rng.uniform(36913.0, 73487.0, 500):
        r = run("state", "--orbit", ORBIT, "--mjd", repr(mjd), "--time-scale", "tt", cwd=tmp_path)
        assert r.returncode == 0, r.stderr
        tdb = float(next(line for line in r.stdout.splitlines() if line.startswith("TDB ")).split()[2])
        day = np.floor(mjd)
        tt1, tt2 = 2400000.5 + day, mjd - day
        tdb1, tdb2 = erfa.tttdb(tt1, tt2, erfa.dtdb(tt1, tt2, tt2, 0.0, 0.0, 0.0))
        expected = (tdb1 - 2400000.5) + tdb2
        assert abs(tdb - expected) <= np.spacing(expected), (mjd, tdb, expected)
