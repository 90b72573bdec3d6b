"""One road, two doors: the same rows through korval-point and through the
package (read_pointings + correct, correct on arrays and on astropy Times,
correct_file) give the same bits, and correct_file the same bytes."""
import gzip
import pathlib
import shutil
import subprocess

import numpy as np
import pytest
from astropy import units as u
from astropy.io import fits
from astropy.time import Time

import korval

from conftest import ROOT

EXAMPLES = ROOT / "examples"
VALUES = ("ra", "dec", "pa", "correction_arcsec")
ORBITS = {"toml": EXAMPLES / "leo-observatory.toml", "oem": EXAMPLES / "leo-observatory.oem"}


def _table(n=40, seed=3):
    """n rows over the first day of the sample orbit, the OEM's span."""
    rng = np.random.default_rng(seed)
    seconds = np.sort(rng.uniform(600.0, 86000.0, n)).round(3)
    return seconds, rng.uniform(0, 360, n), rng.uniform(-80, 80, n), rng.uniform(0, 360, n)


def _unit_quaternions(n, seed=5):
    q = np.random.default_rng(seed).normal(size=(n, 4))
    q /= np.linalg.norm(q, axis=1, keepdims=True)
    q[::3] *= -1.0  # some scalar parts negative: the reader flips their sign
    return q


def _fits(path, timesys, columns):
    header = fits.Header([("TIMESYS", timesys), ("MJDREFI", 60676), ("MJDREFF", 0.0), ("TIMEUNIT", "s")])
    table = fits.BinTableHDU.from_columns(columns, header=header, name="ATTITUDE")
    fits.HDUList([fits.PrimaryHDU(), table]).writeto(path)


def _fits_tai_remapped(tmp_path):
    seconds, ra, dec, pa = _table()
    zeros = np.zeros_like(ra)
    path = tmp_path / "remapped.fits"
    _fits(path, "TAI", [fits.Column("TSTAMP", "D", unit="s", array=seconds),
                        fits.Column("RA", "D", array=zeros), fits.Column("DEC", "D", array=zeros),
                        fits.Column("PA", "D", array=zeros), fits.Column("TIME", "D", array=zeros),
                        fits.Column("RA_PNT", "D", array=ra), fits.Column("DEC_PNT", "D", array=dec),
                        fits.Column("ROLL", "D", array=pa), fits.Column("MODE", "J", array=np.arange(len(ra)))])
    return path, {"time": "TSTAMP", "ra": "RA_PNT", "dec": "DEC_PNT", "pa": "ROLL"}, None


def _fits_quaternion(tmp_path):
    seconds, *_ = _table()
    path = tmp_path / "quaternion.fits"
    _fits(path, "TT", [fits.Column("TIME", "D", unit="s", array=seconds),
                       fits.Column("QPARAM", "4D", array=_unit_quaternions(len(seconds)))])
    return path, {}, None


def _csv_quaternion(tmp_path):
    """q1..q4 under other names, q4 the scalar part, some of them negative."""
    seconds, *_ = _table()
    q = _unit_quaternions(len(seconds))
    path = tmp_path / "quaternion.csv"
    path.write_text("mjd,a,b,c,s\n" + "".join(f"{60676.0 + t / 86400.0!r},{w!r},{x!r},{y!r},{z!r}\n"
                                              for t, (w, x, y, z) in zip(seconds, q)))
    return path, {"q1": "a", "q2": "b", "q3": "c", "q4": "s"}, "tt"


def _iso_utc(tmp_path):
    seconds, ra, dec, pa = _table()
    iso = Time(60676.0 + seconds / 86400.0, format="mjd", scale="utc").isot
    path = tmp_path / "iso.csv"
    path.write_text("time,ra,dec,pa,note\n" + "".join(
        f"{t},{a!r},{d!r},{p!r},row {k}\n" for k, (t, a, d, p) in enumerate(zip(iso, ra, dec, pa))))
    return path, {}, "utc"


def _tt_mjd(tmp_path):
    seconds, ra, dec, pa = _table()
    path = tmp_path / "tt.csv"
    path.write_text("mjd,ra,dec,pa\n" + "".join(
        f"{m!r},{a!r},{d!r},{p!r}\n" for m, a, d, p in zip(60676.0 + seconds / 86400.0, ra, dec, pa)))
    return path, {}, "tt"


INPUTS = {
    "fits-tt": lambda tmp_path: (EXAMPLES / "pointings-orbit.fits", {"pa": "ROLL"}, None),
    "fits-tai-remapped": _fits_tai_remapped,
    "fits-quaternion": _fits_quaternion,
    "csv-quaternion": _csv_quaternion,
    "iso-utc": _iso_utc,
    "tt-mjd": _tt_mjd,
    "csv-vector-part": lambda tmp_path: (EXAMPLES / "pointings-quaternion.csv", {}, None),
}


def _cli_options(columns, time_scale):
    options = [f"--column={role}={name}" for role, name in columns.items()]
    return options + (["--time-scale", time_scale] if time_scale else [])


def _korval_point(korval_point, orbit, path, output, options):
    subprocess.run([str(korval_point), "correct", "--orbit", str(orbit), "--input", str(path), "--output",
                    str(output), *options], check=True)


def _csv_values(path):
    lines = [line for line in path.read_text().splitlines() if line and not line.startswith("#")]
    names = lines[0].split(",")
    rows = [line.split(",") for line in lines[1:]]
    return {n: np.array([float(r[names.index(n)]) for r in rows]) for n in VALUES}


def _bits(a):
    return np.ascontiguousarray(a, dtype=np.float64).view(np.uint64)


def _assert_same_bits(got, expected, what):
    for name in VALUES:
        assert np.array_equal(_bits(getattr(got, name)), _bits(expected[name])), f"{what}: {name}"


def _attitude_arguments(pointings):
    """The Pointings' attitude as correct's keywords, in the input's form."""
    table = pointings.to_table()
    if "ra" in table.colnames:
        return {"ra": table["ra"], "dec": table["dec"], "pa": table["pa"]}
    if "q4" in table.colnames:
        return {"quaternion": np.stack([np.asarray(table[f"q{k}"]) for k in range(1, 5)], axis=1)}
    return {"attitude": pointings.attitude}


def _orbit_file(kind, tmp_path):
    """The sample orbit as an OEM, or as a TOML record in a time scale."""
    if kind == "oem":
        return ORBITS["oem"]
    scale = kind.split("-")[1]
    path = tmp_path / f"record-{scale}.toml"
    path.write_text(f'time_scale = "{scale}"\n' + ORBITS["toml"].read_text())
    return path


@pytest.mark.parametrize("orbit_kind", ["oem", "toml-tdb", "toml-tt", "toml-utc"])
@pytest.mark.parametrize("form", sorted(INPUTS))
def test_every_door_gives_korval_point_bits(form, orbit_kind, korval_point, tmp_path):
    path, columns, time_scale = INPUTS[form](tmp_path)
    orbit = _orbit_file(orbit_kind, tmp_path)
    expected_path = tmp_path / "expected.csv"
    _korval_point(korval_point, orbit, path, expected_path, _cli_options(columns, time_scale))
    expected = _csv_values(expected_path)

    pointings = korval.read_pointings(path, columns=columns, time_scale=time_scale)
    assert len(pointings) == len(expected["ra"])
    road_orbit = korval.OrbitEphemeris.from_oem(orbit) if orbit_kind == "oem" else korval.OrbitRecord.from_toml(orbit)
    _assert_same_bits(korval.correct(pointings, orbit=road_orbit, threads=3), expected, "Pointings")
    _assert_same_bits(korval.correct(pointings, orbit=str(orbit)), expected, "Pointings, orbit by path")

    day, fraction, scale = pointings.times
    attitude = _attitude_arguments(pointings)
    _assert_same_bits(korval.correct((day, fraction), orbit=road_orbit, time_scale=scale, **attitude), expected,
                      "(day, fraction) arrays")
    if not fraction.any():
        _assert_same_bits(korval.correct(day, orbit=road_orbit, time_scale=scale.lower(), **attitude), expected,
                          "MJD array")
    times = Time(day, fraction, format="mjd", scale=scale.lower())
    _assert_same_bits(korval.correct(times, orbit=road_orbit, time_scale="tdb", **attitude), expected, "Time")

    got = tmp_path / "got.csv"
    korval.correct_file(path, got, orbit, columns=columns, time_scale=time_scale, threads=2)
    assert got.read_bytes() == expected_path.read_bytes()


@pytest.mark.parametrize("form", ["fits-tt", "fits-tai-remapped", "iso-utc"])
def test_correct_file_writes_korval_point_bytes(form, korval_point, tmp_path):
    """FITS and CSV outputs, with the quaternion, the ephemeris named."""
    path, columns, time_scale = INPUTS[form](tmp_path)
    database = korval.mt.path()
    for output_format, name in (("fits", "out.fits"), ("csv", "out.txt")):
        expected, got = tmp_path / f"expected-{name}", tmp_path / name
        options = _cli_options(columns, time_scale) + ["--quaternion-out", "--ephemeris", database,
                                                       "--output-format", output_format]
        _korval_point(korval_point, ORBITS["toml"], path, expected, options)
        got.write_text("the old output\n")
        korval.correct_file(path, got, ORBITS["toml"], columns=columns, time_scale=time_scale, quaternion_out=True,
                            output_format=output_format, ephemeris=database)
        assert got.read_bytes() == expected.read_bytes(), output_format
    assert korval.mt.path() == database


def test_correct_file_is_atomic(tmp_path):
    bad = tmp_path / "bad.csv"
    bad.write_text("mjd,ra,dec,pa\n60676.0,1,2,3\n60676.1,1,95,3\n")
    out = tmp_path / "out.csv"
    out.write_text("the old output\n")
    out.chmod(0o640)
    with pytest.raises(korval.InputError, match="bad.csv:3: the declination 95"):
        korval.correct_file(bad, out, ORBITS["toml"])
    assert out.read_text() == "the old output\n" and sorted(p.name for p in tmp_path.iterdir()) == ["bad.csv",
                                                                                                     "out.csv"]
    bad.write_text("mjd,ra,dec,pa\n60676.0,1,2,3\n")
    korval.correct_file(bad, out, ORBITS["toml"])
    assert out.read_text().startswith("mjd,ra,dec,pa,correction_arcsec") and (out.stat().st_mode & 0o777) == 0o640
    database, link = tmp_path / "copy.sqlite", tmp_path / "link.sqlite"
    shutil.copyfile(korval.mt.path(), database)
    link.symlink_to(database)
    for output, role in ((bad, "input"), (ORBITS["toml"], "orbit"), (link, "ephemeris")):
        with pytest.raises(korval.InputError, match=f"is the same file as the {role}"):
            korval.correct_file(bad, output, ORBITS["toml"], ephemeris=database)
    assert database.read_bytes() == pathlib.Path(korval.mt.path()).read_bytes()


def test_the_table_chosen_by_hdu(tmp_path):
    """After a GTI table, by default, by number (as astropy counts) and by
    EXTNAME; messages name the HDU so."""
    path, columns, _ = _fits_tai_remapped(tmp_path)
    with fits.open(path) as hdus:
        gti = fits.BinTableHDU.from_columns([fits.Column("START", "D", array=[0.0]),
                                             fits.Column("STOP", "D", array=[1.0])], name="GTI")
        fits.HDUList([hdus[0].copy(), gti, hdus[1].copy()]).writeto(tmp_path / "gti.fits")
    first = korval.read_pointings(tmp_path / "gti.fits", columns=columns)
    assert first.hdu == 2
    for hdu in (2, "attitude"):
        chosen = korval.read_pointings(tmp_path / "gti.fits", columns=columns, hdu=hdu)
        assert chosen.hdu == 2 and np.array_equal(chosen.times[0], first.times[0])
    with pytest.raises(korval.InputError, match="HDU 1 'GTI'"):
        korval.read_pointings(tmp_path / "gti.fits", columns=columns, hdu=1)
    with pytest.raises(ValueError, match="hdu"):
        korval.read_pointings(tmp_path / "gti.fits", hdu="-3")


def test_pointings_hold_what_the_reader_read(tmp_path):
    path, _, _ = _iso_utc(tmp_path)
    pointings = korval.read_pointings(path, time_scale="utc")
    day, fraction, scale = pointings.times
    assert scale == "UTC" and day.dtype == np.float64 and np.all(day == np.floor(day))
    assert list(pointings.kept) == ["time", "note"] and pointings.kept["note"][2] == "row 2"
    table = pointings.to_table()
    assert table.colnames == ["time", "ra", "dec", "pa", "note"] and table["time"].scale == "utc"
    assert table["time"][0].isot == path.read_text().splitlines()[1].split(",")[0]
    fits_rows = korval.read_pointings(EXAMPLES / "pointings-orbit.fits", columns={"pa": "ROLL"})
    packed = tmp_path / "orbit.fits.gz"
    packed.write_bytes(gzip.compress((EXAMPLES / "pointings-orbit.fits").read_bytes()))
    unpacked = korval.read_pointings(packed, columns={"pa": "ROLL"})
    assert np.array_equal(unpacked.attitude, fits_rows.attitude) and np.array_equal(unpacked.times[1],
                                                                                    fits_rows.times[1])
    assert fits_rows.hdu == 1 and fits_rows.kept["MODE"].dtype == np.int16
    assert list(fits_rows.kept["MODE"][:3]) == [1, 2, 2] and fits_rows.kept["OBS_ID"][0] == "crab-000"
    np.testing.assert_array_equal(fits_rows.attitude, korval.attitude_from_ra_dec_pa(
        *(np.asarray(fits_rows.to_table()[k]) for k in ("ra", "dec", "pa"))))
    with pytest.raises(korval.InputError, match="missing column"):
        korval.read_pointings(EXAMPLES / "pointings-orbit.fits")
    with pytest.raises(ValueError, match="'roll' is not a role"):
        korval.read_pointings(path, columns={"roll": "x"})


@pytest.fixture(scope="module")
def rows():
    seconds, ra, dec, pa = _table(12)
    return 60676.0 + seconds / 86400.0, ra, dec, pa


def test_quantities_in_any_angle_unit(rows):
    mjd, ra, dec, pa = rows
    orbit = ORBITS["toml"]
    degrees = korval.correct(mjd, ra=ra, dec=dec, pa=pa, orbit=orbit)
    other = korval.correct(mjd, ra=np.radians(ra) * u.rad, dec=dec * 3600.0 * u.arcsec, pa=pa * u.deg, orbit=orbit)
    for name in ("ra", "dec", "pa"):
        np.testing.assert_allclose(getattr(other, name), getattr(degrees, name), rtol=0, atol=1e-9)
    for argument, value in (("dec", dec * u.m), ("pa", pa * u.dimensionless_unscaled)):
        with pytest.raises(ValueError, match=f"correct: {argument} is a Quantity in .*, not an angle"):
            korval.correct(mjd, **{"ra": ra, "dec": dec, "pa": pa, argument: value}, orbit=orbit)


def test_a_time_is_converted_by_korval_in_its_own_scale(rows):
    """A Time in TT, TAI or UTC gives the bits of its own scale's numbers,
    whatever time_scale says, and no astropy conversion is made."""
    mjd, ra, dec, pa = rows
    orbit = ORBITS["oem"]
    for scale in ("tt", "tai", "utc", "tdb"):
        t = Time(mjd, format="mjd", scale=scale)
        by_numbers = korval.correct(mjd, ra=ra, dec=dec, pa=pa, orbit=orbit, time_scale=scale)
        by_time = korval.correct(t, ra=ra, dec=dec, pa=pa, orbit=orbit, time_scale="tai")
        _assert_same_bits(by_time, by_numbers._asdict(), scale)
    with pytest.raises(ValueError, match="'ut1' is not one of tdb, tt, tai, utc"):
        korval.correct(Time(mjd, format="mjd", scale="ut1"), ra=ra, dec=dec, pa=pa, orbit=orbit)


def test_quaternions_are_normalised_and_their_sign_made_positive(rows):
    mjd, *_ = rows
    q = _unit_quaternions(len(mjd))
    orbit = ORBITS["toml"]
    positive = korval.correct(mjd, quaternion=np.where(q[:, 3:] < 0, -q, q), orbit=orbit)
    _assert_same_bits(korval.correct(mjd, quaternion=q, orbit=orbit), positive._asdict(), "sign")
    off = q.copy()
    off[4] *= 1.0 + 1e-7
    np.testing.assert_allclose(korval.correct(mjd, quaternion=off, orbit=orbit).ra, positive.ra, rtol=0, atol=1e-9)
    off[4] = q[4] * (1.0 + 1e-5)
    with pytest.raises(korval.InputError, match="row 4: .*norm") as error:
        korval.correct(mjd, quaternion=off, orbit=orbit)
    assert error.value.row == 4


@pytest.mark.parametrize("threads", [0, 1025, 100000, 2**40, -1, 1.5, True, "4"])
def test_threads_are_checked_as_on_the_command_line(threads, rows):
    mjd, ra, dec, pa = rows
    with pytest.raises(ValueError, match="threads must be"):
        korval.correct(mjd, ra=ra, dec=dec, pa=pa, orbit=ORBITS["toml"], threads=threads)


@pytest.mark.parametrize("column, value, message", [
    ("fraction", np.inf, "the time is not a finite MJD"),
    ("ra", np.nan, "ra, dec and pa must be finite"),
])
def test_a_value_that_is_not_finite_names_its_row(column, value, message, rows):
    mjd, ra, dec, pa = rows
    table = {"fraction": np.zeros_like(mjd), "ra": ra.copy()}
    table[column][7] = value
    with pytest.raises(korval.InputError, match=f"row 7: {message}") as error:
        korval.correct((mjd, table["fraction"]), ra=table["ra"], dec=dec, pa=pa, orbit=ORBITS["toml"])
    assert error.value.row == 7


def test_orbit_ephemeris_states(rows):
    """The message's states against its own lines, metres and m/s; a time
    outside it names the row."""
    ephemeris = korval.OrbitEphemeris.from_oem(ORBITS["oem"])
    line = next(l for l in ORBITS["oem"].read_text().splitlines() if l.startswith("2025-01-01T00:02:00.000 "))
    expected = np.array([float(x) for x in line.split()[1:]]) * 1000.0
    position, velocity = ephemeris.state(Time("2025-01-01T00:02:00", scale="utc"))
    np.testing.assert_allclose(np.concatenate([position[0], velocity[0]]), expected, rtol=1e-15, atol=1e-9)
    with pytest.raises(korval.InputError, match="row 1: ") as error:
        ephemeris.state([60676.5, 60700.0], time_scale="utc")
    assert error.value.row == 1
    with pytest.raises(korval.InputError, match="an orbit record, not an orbit ephemeris message"):
        korval.OrbitEphemeris.from_oem(ORBITS["toml"])


def test_version_is_the_library_s(korval_point):
    text = subprocess.run([str(korval_point), "--version"], capture_output=True, text=True, check=True).stdout
    assert text.splitlines()[0] == f"korval-point {korval.__version__}"
    assert korval.__version__ == (ROOT / "CMakeLists.txt").read_text().split("project(korval VERSION ")[1].split()[0]


def test_kept_fits_columns_read_as_astropy_reads_them(tmp_path):
    n = 5
    seconds, ra, dec, pa = _table(n)
    kept = [fits.Column("I16", "I", null=-99, array=np.array([1, -99, 3, 4, 5])),
            fits.Column("U32", "J", bzero=2**31, array=np.array([0, 1, 2**32 - 1, 5, 6], dtype=np.uint32)),
            fits.Column("U64", "K", bzero=2**63, array=np.array([0, 1, 2**64 - 1, 5, 6], dtype=np.uint64)),
            fits.Column("F", "E", array=np.linspace(0, 1, n)),
            fits.Column("V", "3D", array=np.arange(3 * n).reshape(n, 3) * 0.5),
            fits.Column("S", "8A", array=["ab", "cd e", "", "x" * 8, "z"]),
            fits.Column("L", "L", array=[True, False, True, True, False]),
            fits.Column("X", "5X", array=np.array([[1, 0, 1, 0, 1]] * n, dtype=bool)),
            fits.Column("B", "B", array=np.arange(n, dtype=np.uint8))]
    path = tmp_path / "kept.fits"
    _fits(path, "TT", [fits.Column("TIME", "D", array=seconds), fits.Column("RA", "D", array=ra),
                       fits.Column("DEC", "D", array=dec), fits.Column("PA", "D", array=pa), *kept])
    got = korval.read_pointings(path).kept
    with fits.open(path) as hdus:
        expected = hdus[1].data
        assert list(got) == [c.name for c in kept]
        for name, values in got.items():
            assert np.array_equal(np.asarray(values), expected[name]), name
            assert np.asarray(values).dtype.kind == expected[name].dtype.kind, name
    assert list(np.ma.getmaskarray(got["I16"])) == [False, True, False, False, False]


def test_runs_warn_as_korval_point_does(rows, tmp_path):
    """A row far from the record's epoch, once, naming the first such row:
    its index for arrays, its line for a file."""
    mjd, ra, dec, pa = rows
    later = mjd.copy()
    later[5:] += 40.0
    with pytest.warns(RuntimeWarning, match=r"^row 5: the time lies more than 30 days from the epoch") as caught:
        korval.correct(later, ra=ra, dec=dec, pa=pa, orbit=ORBITS["toml"])
    assert len(caught) == 1
    path = tmp_path / "later.csv"
    path.write_text("mjd,ra,dec,pa\n" + "".join(f"{m!r},{a!r},{d!r},{p!r}\n" for m, a, d, p in zip(later, ra, dec, pa)))
    with pytest.warns(RuntimeWarning, match=r"later.csv:7: the time lies more than 30 days"):
        korval.correct(korval.read_pointings(path), orbit=ORBITS["toml"])
    with pytest.warns(RuntimeWarning, match=r"later.csv:7: the time lies more than 30 days"):
        korval.correct_file(path, tmp_path / "out.csv", ORBITS["toml"])
