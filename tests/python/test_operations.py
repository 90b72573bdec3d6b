"""Every operation of the package against the C library called through
ctypes, record by record, bit for bit; broadcasting and shapes."""
import ctypes
import pathlib

import numpy as np
import pytest

import korval
from korval import _signatures

PACKAGE = pathlib.Path(korval.__file__).parent
LIB = ctypes.CDLL(str(PACKAGE / "libkorval.so.1"))

# The C prototype of each operation, one letter per parameter in order, then
# '>' and the return: V/M/Q/O const vector/matrix/quaternion/orbit record,
# s const double *, d double by value, i const int *, f const float *,
# t const char *; outputs W (vector), N (matrix), R (quaternion), S (double);
# X and Y a vector and a matrix updated in place; returns r double, n int.
# Read from the declarations that the build took from the public headers.
LETTERS = {
    ("const KORVAL_VECTOR *", "in"): "V", ("const KORVAL_MATRIX *", "in"): "M", ("const KORVAL_QUAT *", "in"): "Q",
    ("const KORVAL_ORBIT_MODEL *", "in"): "O", ("const double *", "in"): "s", ("const double", "in"): "d",
    ("const int *", "in"): "i", ("const float *", "in"): "f", ("const char *", "in"): "t",
    ("KORVAL_VECTOR *", "out"): "W", ("KORVAL_MATRIX *", "out"): "N", ("KORVAL_QUAT *", "out"): "R",
    ("double *", "out"): "S", ("KORVAL_VECTOR *", "in-out"): "X", ("KORVAL_MATRIX *", "in-out"): "Y",
}
RETURN_LETTERS = {"void": "", "double": ">r", "int": ">n"}
PROTOTYPES = {name: "".join(LETTERS[ctype, role] for ctype, _, role in _signatures.PARAMETERS[name])
              + RETURN_LETTERS[_signatures.RETURNS[name]] for name in _signatures.OPERATIONS}
INPUTS = set("VMQOsdift")
SIZE = {"V": 3, "W": 3, "X": 3, "M": 9, "N": 9, "Y": 9, "Q": 4, "R": 4, "O": 21}
POOL_KIND = {"V": "v", "X": "v", "M": "m", "Y": "m", "Q": "q", "O": "o", "s": "s", "d": "s", "i": "i", "f": "f",
             "t": "t"}
RNG = np.random.default_rng(20261221)
N = 300


def _unit(n):
    v = RNG.normal(size=(n, 3))
    return v / np.linalg.norm(v, axis=1, keepdims=True)


def _pools(orbit):
    nan, inf = np.nan, np.inf
    edge_v = [[0, 0, 0], [-0.0, 0, 0], [1, 0, 0], [0, 0, 1], [0, 0, -1], [1e-17, -5e-17, 1e-16], [nan, 1, 0],
              [inf, 0, 0], [999, 999, 999], [0, 998.5, 0], [1e200, 1e200, 0], [1e-160, 0, 0], [0.6, 0.8, 0],
              [0, 3e4, 0], [-3e4, 500, 7.6e3]]
    vectors = np.concatenate([_unit(200), RNG.normal(size=(100, 3)) * 3e4, 1e-5 * _unit(50),
                              0.9 * _unit(50), np.array(edge_v, dtype=float)])
    edge_s = [0.0, -0.0, 90.0, -90.0, 180.0, 360.0, -360.0, 1e-17, 1e300, nan, inf, -inf, 999.0]
    scalars = np.concatenate([RNG.uniform(-720, 720, 200), RNG.uniform(-1, 1, 100), edge_s])
    a = RNG.uniform(0, 360, (150, 3))
    rotations = np.array(korval.angles_to_matrix(a[:, 0], a[:, 1], a[:, 2]))
    edge_m = np.array([np.eye(3), np.zeros((3, 3)), np.full((3, 3), nan), -np.eye(3),
                       [[0, 0, 1], [0, 1, 0], [-1, 0, 0]]])
    matrices = np.concatenate([rotations, RNG.normal(size=(50, 3, 3)), edge_m]).reshape(-1, 9)
    q = RNG.normal(size=(150, 4))
    q /= np.linalg.norm(q, axis=1, keepdims=True)
    edge_q = [[2, 0, 0, 0], [1.0000001, 0, 0, 0], [1, 0, 0, 0], [0.8, 0.8, 0, 0], [0, 0, 0, 1], [0, 0, 0, 0],
              [nan, 0, 0, 0]]
    quats = np.concatenate([q, 0.5 * q, np.array(edge_q, dtype=float)])
    base = orbit.as_array()
    circular = base.copy()
    circular[[4, 5, 6, 7]] = 0.0
    orbits = np.concatenate([base[None, :], circular[None, :], base * (1 + 1e-3 * RNG.normal(size=(8, 21)))])
    return {
        "v": vectors, "s": scalars, "m": matrices, "q": quats, "o": orbits,
        "i": np.array([0, 1, -1, 2, 7], dtype=np.intc),
        "f": np.concatenate([RNG.normal(size=(50, 3)), [[np.nan, np.inf, 1e-30]]]).astype(np.float32),
    }


@pytest.fixture(scope="module")
def pools(orbit_path):
    return _pools(korval.OrbitRecord.from_toml(orbit_path))


def _draw(name, prototype, pools):
    """N rows of arguments: drawn independently from the pools, with one row
    in four repeating (or negating) the first argument of the same kind."""
    columns = []
    for letter in prototype.split(">")[0]:
        if letter not in INPUTS and letter not in "XY":
            continue
        if letter == "t":
            columns.append(None)
            continue
        pool = pools[POOL_KIND[letter]]
        if name in ("ephemeris", "cheby") and letter == "d":
            pool = np.concatenate([60676.0 + RNG.uniform(-30, 30, 100), [36000.0, 80000.0, np.nan, 60676.0]])
        columns.append(pool[RNG.integers(0, len(pool), N)])
    kinds = [c for c in prototype.split(">")[0] if c in INPUTS or c in "XY"]
    for k, letter in enumerate(kinds[1:], start=1):
        same = [j for j in range(k) if kinds[j] == letter]
        if same and columns[k] is not None:
            rows = RNG.random(N) < 0.25
            sign = np.where(RNG.random(N) < 0.5, 1.0, -1.0).reshape((N,) + (1,) * (columns[k].ndim - 1))
            columns[k][rows] = columns[same[0]][rows] * sign[rows]
    return columns


def _c_call(name, prototype, row):
    """One call of KORVAL_<name> through ctypes; returns its outputs, the
    output records starting as NaN as the package documents."""
    params, _, ret = prototype.partition(">")
    fn = getattr(LIB, "KORVAL_" + name)
    fn.restype = {"r": ctypes.c_double, "n": ctypes.c_int, "": None}[ret]
    args, outs, values = [], [], iter(row)
    for letter in params:
        if letter == "d":
            args.append(ctypes.c_double(next(values)))
        elif letter == "t":
            args.append(next(values).encode())
        elif letter == "s":
            args.append(ctypes.byref(ctypes.c_double(next(values))))
        elif letter == "i":
            args.append(ctypes.byref(ctypes.c_int(int(next(values)))))
        elif letter == "f":
            args.append((ctypes.c_float * 3)(*next(values)))
        elif letter in "VMQO":
            args.append((ctypes.c_double * SIZE[letter])(*np.ravel(next(values))))
        elif letter in "XY":
            record = (ctypes.c_double * SIZE[letter])(*np.ravel(next(values)))
            args.append(record)
            outs.append(record)
        elif letter == "S":
            record = ctypes.c_double(np.nan)
            args.append(ctypes.byref(record))
            outs.append(record)
        else:
            record = (ctypes.c_double * SIZE[letter])(*[np.nan] * SIZE[letter])
            args.append(record)
            outs.append(record)
    result = fn(*args)
    values = [np.array(o.value if isinstance(o, ctypes.c_double) else list(o), dtype=np.float64) for o in outs]
    if ret:
        values.append(np.array(result, dtype=np.intc if ret == "n" else np.float64))
    return values


def _bits(a):
    a = np.ascontiguousarray(a)
    return a.view(np.uint64) if a.dtype == np.float64 else a


@pytest.mark.parametrize("name", sorted(PROTOTYPES))
def test_operation_gives_the_c_library_bits(name, pools):
    prototype = PROTOTYPES[name]
    columns = _draw(name, prototype, pools)
    if name == "cheby":
        targets = ["SUN", "MOON", "PLUTO"]
        got = [korval.cheby(columns[0], t) for t in targets]
        expected_rows = [[_c_call(name, prototype, (m, t)) for m in columns[0]] for t in targets]
        pairs = [(g, e) for g, e in zip(got, expected_rows)]
    elif not columns:
        pairs = [(korval.__dict__[name](shape=(N,)), [_c_call(name, prototype, ()) for _ in range(N)])]
    else:
        args = [c.reshape(N, 3, 3) if c.ndim == 2 and c.shape[1] == 9 else c for c in columns]
        pairs = [(getattr(korval, name)(*args), [_c_call(name, prototype, row) for row in zip(*columns)])]
    for got, expected_rows in pairs:
        got = got if isinstance(got, tuple) else (got,)
        assert len(got) == len(expected_rows[0])
        for k, result in enumerate(got):
            expected = np.array([row[k] for row in expected_rows])
            assert result.dtype == expected.dtype
            flat = result.reshape(expected.shape)
            bad = np.flatnonzero(np.any((_bits(flat) != _bits(expected)).reshape(N, -1), axis=1))
            assert bad.size == 0, f"{name} output {k}, row {bad[:3]}: {flat[bad[:1]]} != {expected[bad[:1]]}"


# (operation, [(leading shape, record shape) per argument], leading shape of the result)
@pytest.mark.parametrize("name, arguments, batch", [
    ("add_vectors", [((), (3,)), ((), (3,))], ()),
    ("add_vectors", [((4, 1), (3,)), ((5,), (3,))], (4, 5)),
    ("rotate_vector_by_matrix", [((2, 1), (3, 3)), ((4,), (3,))], (2, 4)),
    ("remove_vel_aberr_matrix", [((), (3, 3)), ((6,), (3,))], (6,)),
    ("spherical_to_cartesian", [((2, 1), ()), ((3,), ())], (2, 3)),
    ("cartesian_to_spherical", [((2, 2), (3,))], (2, 2)),
    ("add_vectors", [((0,), (3,)), ((), (3,))], (0,)),
])
def test_broadcasting_gives_each_record_its_own_result(name, arguments, batch):
    op = getattr(korval, name)
    args = [RNG.normal(size=lead + core) for lead, core in arguments]
    got = op(*args)
    got = got if isinstance(got, tuple) else (got,)
    full = [np.broadcast_to(a, batch + core) for a, (_, core) in zip(args, arguments)]
    for index in np.ndindex(*batch):
        single = op(*[f[index] for f in full])
        single = single if isinstance(single, tuple) else (single,)
        for g, e in zip(got, single):
            assert _bits(g[index]).tobytes() == _bits(np.asarray(e)).tobytes()
    assert all(g.shape[:len(batch)] == batch for g in got)


def test_scalars_broadcast_and_come_back_as_scalars():
    v = RNG.normal(size=(2, 3))
    f = np.array([[2.0], [3.0], [0.5]])
    got = korval.scalar_product(f, v)
    assert got.shape == (3, 2, 3)
    np.testing.assert_array_equal(got, f[:, :, None] * v)
    ra, dec = korval.ra_dec_from_matrix(np.eye(3))
    assert isinstance(ra, np.float64) and ra == 0.0 and dec == 0.0
    assert korval.unit_matrix(shape=(2, 1)).shape == (2, 1, 3, 3)


@pytest.mark.parametrize("call, message", [
    (lambda: korval.add_vectors(np.zeros(4), np.zeros(3)), r"v1 must have the shape \(\.\.\., 3\)"),
    (lambda: korval.add_vectors(np.zeros((2, 3)), np.zeros((3, 3))), "leading shapes do not broadcast"),
    (lambda: korval.transpose_matrix(np.zeros((3, 4))), r"\(\.\.\., 3, 3\)"),
    (lambda: korval.quaternion_to_matrix(np.zeros(3)), r"\(\.\.\., 4\)"),
    (lambda: korval.ephemeris(60676.0, np.zeros(20)), "OrbitRecord"),
    (lambda: korval.matrix_multiply(np.eye(3), 0.5, np.eye(3), 0), "integers"),
    (lambda: korval.dot_product(np.zeros(3), "abc"), "could not convert|abc"),
])
def test_wrong_shapes_are_a_clear_value_error(call, message):
    with pytest.raises(ValueError, match=message):
        call()


def test_inputs_are_never_written():
    v = np.array([[3.0, 4.0, 0.0], [1e-17, 0.0, 0.0]])
    m = np.full((3, 3), 1e-17)
    kept = v.copy(), m.copy()
    korval.normalize_vector(v)
    korval.clean_vector(v)
    korval.complete_unit_vector(v)
    korval.clean_matrix(m)
    korval.remove_vel_aberr_matrix(np.eye(3), [0, 3e4, 0])
    np.testing.assert_array_equal(v, kept[0])
    np.testing.assert_array_equal(m, kept[1])


def test_non_contiguous_and_integer_inputs():
    v = np.arange(18.0).reshape(3, 6)[:, ::2]
    np.testing.assert_array_equal(korval.copy_vector(v), v)
    np.testing.assert_array_equal(korval.add_vectors([1, 2, 3], [1, 1, 1]), [2.0, 3.0, 4.0])


def test_stubs_declare_every_public_name():
    stubs = (PACKAGE / "__init__.pyi").read_text()
    assert (PACKAGE / "py.typed").exists() and (PACKAGE / "mt.pyi").exists()
    for name in korval.__all__:
        assert f"def {name}(" in stubs or f"class {name}" in stubs or f"{name}:" in stubs or \
            f"as {name}" in stubs, name
