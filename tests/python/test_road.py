"""The road in one call against korval-point, threads and the GIL; the
orbit record, the attitude builder and the moving-target component."""
import subprocess
import threading
import time

import numpy as np
import pytest

import korval

ROAD_COLUMNS = ("ra", "dec", "pa", "correction_arcsec")


def _csv(path):
    lines = [l for l in path.read_text().splitlines() if l and not l.startswith("#")]
    names = lines[0].split(",")
    values = np.array([[float(x) for x in l.split(",")] for l in lines[1:]])
    return {n: values[:, k] for k, n in enumerate(names)}


def _korval_point_correct(korval_point, orbit_path, pointings, tmp_path):
    out = tmp_path / "corrected.csv"
    subprocess.run([str(korval_point), "correct", "--orbit", str(orbit_path), "--input", str(pointings),
                    "--output", str(out)], check=True)
    return _csv(out)


def _same_bits(got, expected):
    return np.ascontiguousarray(got).view(np.uint64).tobytes() == np.ascontiguousarray(expected).view(
        np.uint64).tobytes()


@pytest.fixture(scope="module")
def orbit(orbit_path):
    return korval.OrbitRecord.from_toml(orbit_path)


@pytest.mark.parametrize("sample", ["pointings-day.csv", "pointings-quaternion.csv"])
def test_correct_gives_korval_point_bits(sample, korval_point, orbit_path, orbit, tmp_path):
    pointings = orbit_path.parent / sample
    expected = _korval_point_correct(korval_point, orbit_path, pointings, tmp_path)
    rows = _csv(pointings)
    if "q1" in rows:
        q = np.stack([rows["q1"], rows["q2"], rows["q3"], np.zeros_like(rows["q1"])], axis=1)
        got = korval.correct(rows["mjd"], korval.quaternion_to_matrix(q), orbit=orbit)
    else:
        got = korval.correct(rows["mjd"], ra=rows["ra"], dec=rows["dec"], pa=rows["pa"], orbit=orbit_path)
    assert _same_bits(expected["mjd"], rows["mjd"])
    for name in ROAD_COLUMNS:
        assert _same_bits(getattr(got, name), expected[name]), name


def test_correct_is_the_composition_of_the_operations(orbit):
    """The road recomputed from the package's operations, step by step."""
    mjd = 60676.0 + np.linspace(0.0, 1.0, 97)
    ra, dec, pa = np.linspace(0, 359, 97), np.linspace(-89, 89, 97), np.linspace(0, 720, 97)
    c2s = korval.attitude_from_ra_dec_pa(ra, dec, pa)
    _, kesh_vel = korval.ephemeris(mjd, orbit)
    _, sun_vel, s1 = korval.cheby(mjd, "SUN")
    _, moon_vel, s2 = korval.cheby(mjd, "MOON")
    assert not s1.any() and not s2.any()
    corrected = korval.remove_vel_aberr_matrix(c2s, korval.calc_net_vel(kesh_vel, sun_vel, moon_vel))
    r, d = korval.ra_dec_from_matrix(corrected)
    p = korval.v3_pos_angle_from_north(corrected) + 0.0
    got = korval.correct(mjd, c2s, orbit=orbit)
    for name, expected in zip(ROAD_COLUMNS, (r, d, p)):
        assert _same_bits(getattr(got, name), expected), name
    moved = np.degrees(np.arccos(np.clip(np.sum(c2s[:, 0] * corrected[:, 0], axis=1), -1, 1))) * 3600
    np.testing.assert_allclose(got.correction_arcsec, moved, atol=2e-3)
    assert 0.0 < got.correction_arcsec.min() and got.correction_arcsec.max() < 26.0


def _long_table(n, orbit):
    """n rows in time order over a month, as a pointing history comes."""
    rng = np.random.default_rng(7)
    mjd = 60676.0 + np.sort(rng.uniform(0.0, 30.0, n))
    return mjd, rng.uniform(0, 360, n), rng.uniform(-89.9, 89.9, n), rng.uniform(0, 360, n)


@pytest.mark.parametrize("threads", [2, 3, 8])
def test_threads_give_the_same_bits(threads, orbit):
    mjd, ra, dec, pa = _long_table(20001, orbit)
    serial = korval.correct(mjd, ra=ra, dec=dec, pa=pa, orbit=orbit, threads=1)
    parallel = korval.correct(mjd, ra=ra, dec=dec, pa=pa, orbit=orbit, threads=threads)
    for a, b in zip(serial, parallel):
        assert _same_bits(a, b)


def test_correct_releases_the_gil(orbit):
    mjd, ra, dec, pa = _long_table(400000, orbit)

    def run():
        korval.correct(mjd, ra=ra, dec=dec, pa=pa, orbit=orbit, threads=1)

    def timed(workers):
        start = time.perf_counter()
        threads = [threading.Thread(target=run) for _ in range(workers)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        return time.perf_counter() - start

    run()
    # Best of three rounds, one call and two at once in each, so that a busy
    # spell of the machine decides nothing.
    rounds = [(timed(1), timed(2)) for _ in range(3)]
    one = min(r[0] for r in rounds)
    two = min(r[1] for r in rounds)
    assert two < 1.6 * one, f"one call {one:.3f} s, two at once {two:.3f} s"


@pytest.mark.parametrize("change, row, message", [
    (("mjd", 5, np.nan), 5, "row 5: the time is not a finite MJD"),
    (("mjd", 7, 80000.0), 7, "row 7: MJD 80000 is outside the ephemeris, which covers MJD 36912 to 73488"),
    (("dec", 3, 90.0), 3, "row 3: the declination 90 is not strictly between -90 and 90"),
    (("ra", 9, np.inf), 9, "row 9: ra, dec and pa must be finite"),
])
def test_a_bad_row_raises_with_its_index(change, row, message, orbit):
    table = dict(zip(("mjd", "ra", "dec", "pa"), _long_table(12, orbit)))
    column, index, value = change
    table[column][index] = value
    for threads in (1, 4):
        with pytest.raises(korval.InputError, match=message) as error:
            korval.correct(table["mjd"], ra=table["ra"], dec=table["dec"], pa=table["pa"], orbit=orbit,
                           threads=threads)
        assert error.value.row == row


@pytest.mark.parametrize("call, error", [
    (lambda o: korval.correct([60676.0], np.full((1, 3, 3), np.nan), orbit=o), "row 0: the attitude matrix"),
    (lambda o: korval.correct([60676.0, 60676.1], np.eye(3)[None], orbit=o), r"shape \(2, 3, 3\)"),
    (lambda o: korval.correct([60676.0], ra=[1.0], dec=[1.0, 2.0], pa=[0.0], orbit=o), r"one value per row"),
    (lambda o: korval.correct([60676.0], ra=[1.0], dec=[1.0], pa=[0.0], orbit=o, threads=0), "threads"),
])
def test_bad_calls_of_correct(call, error, orbit):
    with pytest.raises(ValueError, match=error):
        call(orbit)


def test_orbit_record_reads_and_writes_as_korval_point(korval_point, orbit_path, orbit, tmp_path):
    text = orbit_path.read_text()
    assert korval.OrbitRecord.from_toml_text(orbit.to_toml(), "again") == orbit
    assert orbit.to_toml("line one\nline two").startswith("# line one\n# line two\n")
    assert list(korval.FIELD_NAMES) == [l.split("=")[0].strip() for l in text.splitlines()
                                        if l and not l.startswith("#")]
    out = tmp_path / "record.toml"
    options = ["--semi-major-axis", "6918137", "--eccentricity", "0.0003", "--inclination", "28.5",
               "--raan", "40", "--arg-perigee", "90", "--mean-anomaly", "10", "--epoch", "60676", "--j2"]
    subprocess.run([str(korval_point), "orbit-record", *options, "--output", str(out)], check=True)
    made = korval.OrbitRecord.from_elements(6918137, 0.0003, 28.5, 40, 90, 10, 60676, j2=True)
    assert made == korval.OrbitRecord.from_toml(out)
    assert made.to_toml().split("\n\n", 1)[-1] in out.read_text()


@pytest.mark.parametrize("text, message", [
    ("epoch_time = 1\n", "missing"),
    ("speed = 3\n", "orbit.toml:1: unknown field 'speed'"),
])
def test_orbit_record_errors_name_the_source(text, message, tmp_path):
    path = tmp_path / "orbit.toml"
    path.write_text(text)
    with pytest.raises(korval.InputError, match=message):
        korval.OrbitRecord.from_toml(path)
    with pytest.raises(korval.InputError, match="eccentricity"):
        korval.OrbitRecord.from_elements(7e6, 1.5, 0, 0, 0, 0, 60676)


def test_attitude_reads_back(orbit):
    ra, dec, pa = np.array([10.0, 200.0]), np.array([-30.0, 60.0]), np.array([45.0, 300.0])
    a = korval.attitude_from_ra_dec_pa(ra, dec, pa)
    r, d = korval.ra_dec_from_matrix(a)
    np.testing.assert_allclose(np.stack([r, d, korval.v3_pos_angle_from_north(a)]), [ra, dec, pa], atol=2e-11)


def test_moving_target_component(tmp_path):
    """The Sun's and the Moon's states and errors, against KORVAL_cheby."""
    mjd = np.array([51544.5, 60676.25])
    for body in ("SUN", "MOON"):
        position, velocity = korval.mt.state(body, mjd)
        direction, cheby_velocity, status = korval.cheby(mjd, body)
        assert not status.any() and position.shape == (2, 3)
        np.testing.assert_array_equal(velocity * 1000.0, cheby_velocity)
        np.testing.assert_allclose(direction, position / np.linalg.norm(position, axis=1, keepdims=True),
                                   rtol=0, atol=1e-15)
    assert korval.mt.span() == (36912.0, 73488.0)
    cases = [
        (lambda: korval.mt.state("SUN", [60676.0, 90000.0]), 2),
        (lambda: korval.mt.state("PLUTO", 60676.0), 1),
        (lambda: korval.mt.state("SUN", 60676.0, selector=5), 5),
        (lambda: korval.mt.attach(5, tmp_path / "none.sqlite"), 3),
        (lambda: korval.mt.span(16), 5),
    ]
    (tmp_path / "text.sqlite").write_text("not a database")
    cases.append((lambda: korval.mt.attach(5, tmp_path / "text.sqlite"), 4))
    for call, status in cases:
        with pytest.raises(korval.EphemerisError) as error:
            call()
        assert error.value.status == status and error.value.message in str(error.value)


def test_a_database_attached_to_another_selector():
    first, _ = korval.mt.span()
    korval.mt.attach(7, korval.mt.__file__.replace("mt.py", "data/de405.sqlite"))
    try:
        assert korval.mt.span(7)[0] == first
        a = korval.mt.state("MOON", 60000.0, selector=7)
        b = korval.mt.state("MOON", 60000.0)
        assert all(np.array_equal(x, y) for x, y in zip(a, b))
    finally:
        korval.mt.attach(7, None)


def test_correct_agrees_with_the_road_in_numpy_and_pyerfa(orbit):
    """An independent road: the Earth's velocity from erfa.epv00, the
    aberration from erfa.ab (bench/python_road.py)."""
    import importlib.util

    from conftest import ROOT
    spec = importlib.util.spec_from_file_location("python_road", ROOT / "bench" / "python_road.py")
    road = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(road)
    mjd, ra, dec, pa = road.table(500)
    ours = korval.correct(mjd, ra=ra, dec=dec, pa=pa, orbit=orbit)
    theirs = road.numpy_erfa_road(mjd, ra, dec, pa, orbit)
    assert road.separation_arcsec(ours.ra, ours.dec, theirs[0], theirs[1]).max() < 2e-3
    np.testing.assert_allclose(ours.correction_arcsec, theirs[3], rtol=0, atol=2e-3)
    pa_apart = (ours.pa - theirs[2] + 180.0) % 360.0 - 180.0
    assert np.abs(pa_apart).max() * 3600.0 < 1e-2


def test_the_extension_has_no_road_or_threads_of_its_own():
    """The rows go through korval::point's driver and road: the extension
    starts no thread and builds no velocities of its own."""
    import re

    from conftest import ROOT
    for source in (ROOT / "python" / "src").iterdir():
        text = source.read_text()
        for pattern in (r"std::(j?thread|async)\b", r"pthread_create", r"#include <thread>", r"road_velocities",
                        r"correct_pointing\("):
            assert not re.search(pattern, text), f"{source.name}: {pattern}"
