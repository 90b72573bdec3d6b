"""What the package refuses from Python, and its errors crossing processes:
every korval exception through pickle and multiprocessing with its
attributes; strings holding a NUL; orbit record fields that are not finite
real numbers."""
import multiprocessing
import pathlib
import pickle

import numpy as np
import pytest

import korval


def _raise(kind):
    """Raises one of korval's errors as the package raises it."""
    if kind == "ephemeris":
        korval.mt.state("SUN", 90000.0)
    if kind == "input row":
        korval.correct([60676.0, np.nan], ra=[1.0, 1.0], dec=[0.0, 0.0], pa=[0.0, 0.0],
                       orbit=korval.OrbitRecord.from_elements(6.9e6, 0.0, 28.5, 0, 0, 0, 60676))
    if kind == "input file":
        korval.OrbitRecord.from_toml_text("speed = 3\n", "record.toml")
    raise AssertionError(f"{kind} raised nothing")


KINDS = ["ephemeris", "input row", "input file"]


def _caught(kind):
    try:
        _raise(kind)
    except (korval.EphemerisError, korval.InputError) as e:
        return e


def _attributes(error):
    """What a copy of the error must keep: its class, text and attributes."""
    names = ("status", "message", "where") if isinstance(error, korval.EphemerisError) else ("row",)
    return type(error), str(error), error.args, {n: getattr(error, n) for n in names}


@pytest.mark.parametrize("kind", KINDS)
def test_every_error_round_trips_through_pickle(kind):
    error = _caught(kind)
    assert _attributes(pickle.loads(pickle.dumps(error))) == _attributes(error)


def test_errors_come_back_from_worker_processes():
    from korval.plot import TableError
    made = korval.EphemerisError(7, "no database", "x.sqlite: ")
    assert _attributes(pickle.loads(pickle.dumps(made))) == _attributes(made)
    table = pickle.loads(pickle.dumps(TableError("out.csv: no header line")))
    assert type(table) is TableError and table.args == ("out.csv: no header line",)
    expected = {kind: _attributes(_caught(kind)) for kind in KINDS}
    with multiprocessing.get_context("fork").Pool(2) as pool:
        for kind in KINDS:
            pending = pool.map_async(_raise, [kind])
            with pytest.raises((korval.EphemerisError, korval.InputError)) as error:
                pending.get(timeout=60)
            assert _attributes(error.value) == expected[kind]
    assert expected["input row"][3] == {"row": 1} and expected["input file"][3] == {"row": None}


@pytest.mark.parametrize("call, message", [
    (lambda: korval.cheby(60676.0, "SUN\0GARBAGE"), "cheby: target holds a NUL"),
    (lambda: korval.mt.state("SUN\0X", 60676.0), "mt.state: the body holds a NUL"),
    (lambda: korval.mt.attach(7, "x.sqlite\0.ignored"), "mt.attach: the path holds a NUL"),
    (lambda: korval.OrbitRecord.from_toml("leo.toml\0.ignored"), "path holds a NUL"),
    (lambda: korval.OrbitRecord.from_toml(b"leo.toml\0.ignored"), "path holds a NUL"),
    (lambda: korval.OrbitRecord.from_toml_text("epoch_time = 1\0\n"), "text holds a NUL"),
    (lambda: korval.OrbitRecord.from_toml_text("epoch_time = 1\n", "a\0b"), "source holds a NUL"),
    (lambda: korval.correct([60676.0], np.eye(3)[None], orbit="leo.toml\0.ignored"), "path holds a NUL"),
    (lambda: korval.read_pointings("rows.csv\0.ignored"), "path holds a NUL"),
    (lambda: korval.correct_file("rows.csv", "out.csv\0.x", "leo.toml"), "path holds a NUL"),
])
def test_a_string_with_a_nul_is_refused(call, message, orbit_path, tmp_path, monkeypatch):
    # The text before the NUL names a file that exists.
    (tmp_path / "leo.toml").write_text(orbit_path.read_text())
    (tmp_path / "x.sqlite").symlink_to(pathlib.Path(korval.mt.__file__).parent / "data" / "de405.sqlite")
    monkeypatch.chdir(tmp_path)
    with pytest.raises(ValueError, match=message):
        call()


def test_a_header_with_a_nul_is_refused(orbit_path):
    with pytest.raises(ValueError, match="header holds a NUL"):
        korval.OrbitRecord.from_toml(orbit_path).to_toml("written\0hidden")


def test_a_text_argument_must_be_a_str():
    with pytest.raises(TypeError, match="cheby: target must be a str, not bytes"):
        korval.cheby(60676.0, b"SUN")


@pytest.mark.parametrize("value, error", [
    ("abc", TypeError), ("1.5", TypeError), ([1.0], TypeError), (None, TypeError), (True, TypeError),
    (1j, TypeError), (np.array(1.0), TypeError), (float("nan"), ValueError), (np.inf, ValueError),
    (-np.inf, ValueError),
])
def test_a_field_takes_only_a_finite_real_number(value, error, orbit_path):
    record = korval.OrbitRecord.from_toml(orbit_path)
    kept = record.as_array()
    with pytest.raises(error, match=r"OrbitRecord\.cir_vel must be a finite real number"):
        record.cir_vel = value
    fields = dict(zip(korval.FIELD_NAMES, kept.tolist()), sdma3sq=value)
    with pytest.raises(error, match=r"OrbitRecord\.sdma3sq must be a finite real number"):
        korval.OrbitRecord(**fields)
    assert record.as_array().tobytes() == kept.tobytes()


def test_a_field_takes_numbers_of_any_real_type(orbit_path):
    record = korval.OrbitRecord.from_toml(orbit_path)
    for value in (7500, np.float32(7500.5), np.int64(7501), 7502.25):
        record.cir_vel = value
        assert type(record.cir_vel) is float and record.cir_vel == float(value)
    assert korval.OrbitRecord.from_toml_text(record.to_toml()) == record


def test_a_record_that_cannot_be_read_back_is_not_written(orbit_path):
    record = korval.OrbitRecord.from_toml(orbit_path)
    object.__setattr__(record, "cir_vel", float("nan"))  # past the check on assignment
    with pytest.raises(korval.InputError, match="field 'cir_vel' is nan, not a finite number"):
        record.to_toml()
