"""korval.convert_time against ERFA and astropy, and the orbit record in
its own time scale."""
import subprocess

import erfa
import numpy as np
import pytest
from astropy import units as u
from astropy.time import Time

import korval

from conftest import ROOT

ORBIT = ROOT / "examples" / "leo-observatory.toml"


def _instants(n, seed=11):
    """n times over the ephemeris's span, each early in its day, where a
    fraction of a day holds 1e-13 s: the agreement is then the series', not
    the rounding of a fraction near 1."""
    rng = np.random.default_rng(seed)
    return rng.integers(36912, 73487, n).astype(np.float64), rng.uniform(1e-6, 0.01, n)


@pytest.mark.parametrize("source, target, sign", [("tt", "tdb", 1.0), ("tdb", "tt", -1.0)])
def test_tdb_minus_tt_is_erfa_s_to_1e_12_s(source, target, sign):
    day, fraction = _instants(100000)
    new_day, new_fraction = korval.convert_time(day, fraction, source, target)
    assert np.array_equal(new_day, day)
    offset = (new_fraction - fraction) * 86400.0
    # eraDtdb at the geocentre, taken at TT; its rate (< 4e-10 s/s) moves
    # the value at TDB by less than 1e-12 s.
    reference = erfa.dtdb(erfa.DJM0 + day, fraction, fraction, 0.0, 0.0, 0.0)
    assert np.abs(offset - sign * reference).max() < 1e-12


def _utc(iso):
    """ERFA's two-part quasi-JD of UTC texts."""
    parts = [(int(t[0:4]), int(t[5:7]), int(t[8:10]), int(t[11:13]), int(t[14:16]), float(t[17:])) for t in iso]
    return erfa.dtf2d("UTC", *(np.array(c) for c in zip(*parts)))


def test_the_2016_leap_second_as_erfa_and_astropy_take_it():
    steps = np.arange(0.0, 3.0, 0.25)
    iso = [f"2016-12-31T23:59:{58.0 + s:06.3f}" for s in steps] + [f"2017-01-01T00:00:{s:06.3f}" for s in steps[:8]]
    seconds = np.arange(len(iso)) * 0.25
    jd1, jd2 = _utc(iso)
    day, fraction = korval.convert_time(jd1 - erfa.DJM0, jd2, "utc", "tai")
    tai1, tai2 = erfa.utctai(jd1, jd2)
    ours = (day - (tai1 - erfa.DJM0)) * 86400.0 + (fraction - tai2) * 86400.0
    assert np.abs(ours).max() < 1e-9
    tai = (day - day[0]) * 86400.0 + (fraction - fraction[0]) * 86400.0
    # The leap second 23:59:60 lies between 59 and 00: TAI runs on by one
    # second more than the UTC labels.
    np.testing.assert_allclose(tai, seconds, rtol=0, atol=1e-9)
    assert iso[8] == "2016-12-31T23:59:60.000"

    back_day, back_fraction = korval.convert_time(day, fraction, "tai", "utc")
    utc1, utc2 = erfa.taiutc(tai1, tai2)
    np.testing.assert_allclose((back_day - (utc1 - erfa.DJM0)) * 86400.0 + (back_fraction - utc2) * 86400.0, 0.0,
                               rtol=0, atol=1e-9)
    tt_day, tt_fraction = korval.convert_time(jd1 - erfa.DJM0, jd2, "utc", "tt")
    tt = Time(iso, format="isot", scale="utc").tt
    np.testing.assert_allclose((tt_day - (tt.jd1 - erfa.DJM0)) * 86400.0 + (tt_fraction - tt.jd2) * 86400.0, 0.0,
                               rtol=0, atol=1e-9)
    tdb_day, tdb_fraction = korval.convert_time(jd1 - erfa.DJM0, jd2, "utc", "tdb")
    tdb = Time(iso, format="isot", scale="utc").tdb
    np.testing.assert_allclose((tdb_day - (tdb.jd1 - erfa.DJM0)) * 86400.0 + (tdb_fraction - tdb.jd2) * 86400.0,
                               0.0, rtol=0, atol=1e-9)


def test_convert_time_refuses_and_warns():
    with pytest.raises(ValueError, match="'tcg' is not one of tdb, tt, tai, utc"):
        korval.convert_time([60676.0], [0.0], "tcg", "tt")
    with pytest.raises(korval.InputError, match="row 1: ") as error:
        korval.convert_time([60676.0, 1e300], [0.0, 0.0], "tt", "tdb")
    assert error.value.row == 1
    with pytest.warns(RuntimeWarning, match="leap-second table"):
        korval.convert_time([90000.0], [0.0], "utc", "tai")


@pytest.mark.parametrize("scale", ["tdb", "tt", "tai", "utc"])
def test_the_orbit_record_in_its_scale(scale, korval_point, tmp_path):
    """The record's time_scale read, written and made as korval-point does,
    and a record evaluated through it: the same instant in every input
    scale gives the same pointing, and the bits of korval-point."""
    elements = ["--semi-major-axis", "6918137", "--eccentricity", "0.0003", "--inclination", "28.5", "--raan",
                "40", "--arg-perigee", "90", "--mean-anomaly", "10", "--epoch", "60676", "--j2"]
    path = tmp_path / "record.toml"
    subprocess.run([str(korval_point), "orbit-record", *elements, "--time-scale", scale, "--output", str(path)],
                   check=True)
    record = korval.OrbitRecord.from_toml(path)
    made = korval.OrbitRecord.from_elements(6918137, 0.0003, 28.5, 40, 90, 10, 60676, j2=True, time_scale=scale)
    assert record.time_scale == scale and made == record
    assert korval.OrbitRecord.from_toml_text(made.to_toml()) == made
    assert (f'time_scale = "{scale}"' in made.to_toml()) == (scale != "tdb")

    utc = Time("2025-01-01T06:00:00", scale="utc") + np.arange(5) * 600.0 * u.s
    ra, dec, pa = np.full(5, 83.6), np.full(5, 22.0), np.full(5, 12.0)
    results = [korval.correct(getattr(utc, s), ra=ra, dec=dec, pa=pa, orbit=record) for s in ("utc", "tt", "tdb")]
    for other in results[1:]:
        for a, b in zip(results[0], other):
            np.testing.assert_allclose(a, b, rtol=0, atol=1e-8 / 3600.0)

    rows = tmp_path / "rows.csv"
    rows.write_text("time,ra,dec,pa\n" + "".join(f"{t}Z,83.6,22.0,12.0\n" for t in utc.isot))
    expected = tmp_path / "expected.csv"
    subprocess.run([str(korval_point), "correct", "--orbit", str(path), "--input", str(rows), "--output",
                    str(expected)], check=True)
    got = korval.correct(korval.read_pointings(rows), orbit=record)
    lines = [line.split(",") for line in expected.read_text().splitlines()]
    column = lines[0].index("ra")
    assert [float(line[column]) for line in lines[1:]] == list(got.ra)
    with pytest.raises(ValueError, match="time_scale"):
        record.time_scale = "ut1"
