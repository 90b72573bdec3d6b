"""Compares libkorval bit for bit with the Python model in korval_reference.

Usage: compare.py [--elementary LIBMATH] SIGNATURES LIBKORVAL COMPONENT
       compare.py --absent LIBKORVAL

SIGNATURES is the module that the build generates from the public headers
(_signatures.py): the list of the operations and their C declarations, from
which each operation's argument kinds are read.

LIBMATH is the shared test library of libkorval's own sin, cos, atan2, asin
and acos (built from their source alone); the model then calls those, as the
library does.  Without it the model calls the C library's, for a libkorval
built with KORVAL_SYSTEM_MATH.

COMPONENT is the moving-target test double (reference_mt.c); it is loaded
with global binding before libkorval so that the library's weak references
to the component bind to it.  The --absent form checks, in a process without
the component, that KORVAL_cheby fails without writing.

Every operation is called on a few thousand random and edge inputs, with the
in-place uses the library allows; every record the call can reach is
compared afterwards, so outputs that must stay untouched are checked too.
A NaN matches any NaN; every other value must match bit for bit.
"""
import ctypes
import importlib.util
import math
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import korval_reference as ref  # noqa: E402

SEED = 20261221
CASES = 4000                 # random cases per operation
REPORTED = 5                 # mismatches shown per operation

NAN, INF = ref.NAN, ref.INF


def nudge(x):
    return [math.nextafter(x, -INF), x, math.nextafter(x, INF)]


EDGE = sorted(set(
    [0.0, 9.9e-17, -9.9e-17, 1e-300, -1e-300, 1e-170, -1e-170, 1e200, -1e200,
     999.0, 1000.0, 0.5, -0.5, 2.0, 0.6, 0.8, 1e-10, 1e-11, 1e-15, 3e-31, 2e-30,
     1.5e-8, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 90.0,
     -90.0, 180.0, 270.0, 360.0, 3600.0, math.pi, 44239.0, 30000.0,
     299792458.0, INF, -INF]
    + nudge(1e-16) + nudge(-1e-16) + nudge(1e-30) + nudge(-1e-30)
    + nudge(998.0) + nudge(1.0) + nudge(-1.0) + nudge(1e-20)),
    key=lambda x: (x, math.copysign(1.0, x))) + [-0.0, NAN]

TILTS = (nudge(1e-16) + nudge(-1e-16) + nudge(1e-15) + nudge(1e-10) + nudge(1e-30)
         + nudge(-1e-30) + [9.9e-17, 5e-17, 2e-16, 1e-8, 1.5e-8, 1e-5])


def axis_at_floor():
    """Two components (x, y) whose squares add up to exactly 1e-20, the
    floor of the sine-length axis."""
    x = math.nextafter(1e-10, 0.0)
    y = math.sqrt(1e-20 - x * x)
    assert x * x + y * y == 1e-20
    return x, y


FLOOR_X, FLOOR_Y = axis_at_floor()


def same(a, b):
    if a != a:
        return b != b
    return a == b and math.copysign(1.0, a) == math.copysign(1.0, b)


def show(x):
    if isinstance(x, float):
        return x.hex()
    if isinstance(x, (list, tuple)):
        return "(" + ", ".join(show(e) for e in x) + ")"
    return repr(x)


# -- Inputs ----------------------------------------------------------------

class Inputs:
    """Random and edge inputs of the kinds korval's callers pass."""

    def __init__(self, seed):
        self.rng = random.Random(seed)

    def pick(self, weighted):
        """weighted: list of (weight, maker); returns maker()."""
        x = self.rng.random() * sum(w for w, _ in weighted)
        for w, make in weighted:
            x -= w
            if x < 0.0:
                return make()
        return weighted[-1][1]()

    def edge(self):
        return self.rng.choice(EDGE)

    def any_magnitude(self):
        r = self.rng
        return math.copysign(math.ldexp(r.uniform(0.5, 1.0), r.randint(-1074, 1024)),
                             r.choice((1.0, -1.0)))

    def tiny(self):
        r = self.rng
        return r.choice((1.0, -1.0)) * 10.0 ** r.uniform(-32.0, -12.0)

    def scalar(self):
        r = self.rng
        return self.pick([(3, self.edge), (2, lambda: r.uniform(-1.0, 1.0)),
                          (2, self.any_magnitude), (2, lambda: r.uniform(-400.0, 400.0)),
                          (1, self.tiny)])

    def angle(self):
        r = self.rng
        return self.pick([(5, lambda: r.uniform(-720.0, 720.0)),
                          (2, lambda: 90.0 * r.randint(-8, 8)),
                          (1, lambda: r.uniform(-1e-6, 1e-6)),
                          (2, self.scalar)])

    def unit(self):
        r = self.rng
        while True:
            v = [r.gauss(0.0, 1.0) for _ in range(3)]
            n = math.sqrt(sum(x * x for x in v))
            if n > 1e-3:
                return [x / n for x in v]

    def axis(self):
        v = [self.rng.choice((0.0, -0.0)) for _ in range(3)]
        v[self.rng.randrange(3)] = self.rng.choice((1.0, -1.0))
        return v

    def sparse(self):
        v = [0.0, 0.0, 0.0]
        v[self.rng.randrange(3)] = self.edge()
        return v

    def projected(self):
        r = self.rng
        y, z = r.uniform(-0.02, 0.02), r.uniform(-0.02, 0.02)
        return [math.sqrt((1.0 - y * y) - z * z), y, z]

    def vec(self):
        r = self.rng
        return self.pick([
            (4, self.unit), (1, self.axis), (1, self.sparse), (1, self.projected),
            (2, lambda: [self.scalar() for _ in range(3)]),
            (1, lambda: [self.edge() for _ in range(3)]),
            (1, lambda: [self.tiny() for _ in range(3)]),
            (1, lambda: [x * 10.0 ** r.uniform(-20.0, 20.0) for x in self.unit()]),
        ])

    def near(self, u):
        r = self.rng
        eps = 10.0 ** r.uniform(-18.0, -4.0)
        w = [x + eps * y for x, y in zip(u, self.unit())]
        if r.random() < 0.5:
            ref.normalize_vector(w)
        return w

    def pair(self):
        """Two vectors: independent, near-parallel, equal, opposite, perpendicular."""
        r = self.rng
        u = self.unit()
        perp = [0.0] * 3
        ref.cross_product(u, self.unit(), perp)
        ref.normalize_vector(perp)
        return self.pick([
            (4, lambda: (self.vec(), self.vec())),
            (2, lambda: (u, self.near(u))),
            (1, lambda: (u, list(u))),
            (1, lambda: (u, [-x for x in u])),
            (1, lambda: (u, [-x for x in self.near(u)])),
            (1, lambda: (u, perp)),
            (1, lambda: (u, [-u[1], u[0], r.choice((0.0, 1e-15, -3e-16))])),
            (1, lambda: (u, [x * r.uniform(-1e4, 1e4) for x in u])),
            (2, self.axis_and_tilted),
        ])

    def axis_and_tilted(self):
        """An axis and a copy with one component moved by a threshold-sized
        amount, so that cross and dot products land on the thresholds."""
        u = self.axis()
        w = list(u)
        w[self.rng.randrange(3)] += self.rng.choice(TILTS)
        return (u, w) if self.rng.random() < 0.5 else (w, u)

    def velocity(self):
        r = self.rng
        return self.pick([
            (4, lambda: [x * 10.0 ** r.uniform(0.0, 5.0) for x in self.unit()]),
            (1, lambda: [x * 3e4 for x in self.axis()]),
            (1, lambda: [0.0, 0.0, 0.0]),
            (1, lambda: [x * 10.0 ** r.uniform(8.0, 10.0) for x in self.unit()]),
            (1, self.vec),
        ])

    def direction_and_velocity(self):
        """A unit direction and a velocity, sometimes parallel to it."""
        p = self.pick([(5, self.unit), (1, self.axis), (1, self.projected), (1, self.vec)])
        v = self.pick([(5, self.velocity),
                       (1, lambda: [x * self.rng.uniform(-3e4, 3e4) for x in p])])
        return p, v

    def rotation(self):
        m = [0.0] * 9
        ref.angles_to_matrix(self.angle(), self.angle(), self.angle(), m)
        return m

    def mat(self):
        r = self.rng

        def signed_permutation():
            m = [0.0] * 9
            for i, j in enumerate(r.sample(range(3), 3)):
                m[3 * i + j] = r.choice((1.0, -1.0))
            return m

        def identity_with(value_of):
            m = [1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0]
            for _ in range(r.randint(1, 3)):
                m[r.randrange(9)] = value_of()
            return m

        def from_quaternion():
            m = [0.0] * 9
            ref.quaternion_to_matrix(self.unit4()[:3] + [0.0], m)
            return m

        return self.pick([
            (4, self.rotation), (2, from_quaternion), (1, signed_permutation),
            (1, lambda: identity_with(self.edge)), (1, lambda: identity_with(self.tiny)),
            (1, lambda: [r.uniform(-1.0, 1.0) for _ in range(9)]),
            (1, lambda: [self.scalar() for _ in range(9)]),
        ])

    def unit4(self):
        r = self.rng
        q = [r.gauss(0.0, 1.0) for _ in range(4)]
        n = math.sqrt(sum(x * x for x in q))
        return [x / n for x in q]

    def quat(self):
        r = self.rng

        def first(x):
            q = self.unit4()
            q[0] = x
            return q

        return self.pick([
            (5, self.unit4),
            (1, lambda: first(r.choice(nudge(1.0) + [2.0, NAN, -1.0, 0.0]))),
            (1, lambda: [0.8, 0.8, 0.0, self.edge()]),
            (1, lambda: [self.tiny() for _ in range(4)]),
            (1, lambda: [self.scalar() for _ in range(4)]),
        ])

    def orbit(self):
        """An orbit record and a time: realistic, circular, degenerate, random."""
        r = self.rng
        e = r.choice((0.0, r.uniform(0.0, 0.002), r.uniform(0.0, 0.05)))
        incl = r.uniform(0.0, math.pi)
        o = [0.0] * 21
        o[ref.EPOCH_TIME] = r.uniform(44239.0, 62000.0)
        o[ref.SD_MEAN_ANOM] = r.uniform(-1e-18, 1e-18)
        o[ref.CIR_VEL] = r.uniform(7000.0, 8000.0)
        o[ref.COS_ORB_INCL] = math.cos(incl)
        o[ref.ECCENTRICITY] = e
        o[ref.TWO_X_ECC] = 2.0 * e
        o[ref.ECC_CBD_X_FT] = 13.0 / 12.0 * e * e * e
        o[ref.ECC_SQD_X_FH] = 1.25 * e * e
        o[ref.ECC_CBD_X_T] = 3.0 * e * e * e
        o[ref.FD_MEAN_ANOM] = r.uniform(0.0009, 0.0012)
        o[ref.RT_NODE_RAD] = r.uniform(-1.2e-6, 1.2e-6)
        o[ref.RT_NODE_REV] = r.choice((NAN, 0.0, 1.0))
        o[ref.ARG_PERIGEE] = r.uniform(0.0, 2.0 * math.pi)
        o[ref.MEAN_ANOMALY] = r.uniform(0.0, 2.0 * math.pi)
        o[ref.RT_CHNG_PERI] = r.uniform(-1e-6, 1e-6)
        o[ref.RT_ASC_NODE] = r.uniform(0.0, 2.0 * math.pi)
        o[ref.SIN_ORB_INCL] = math.sin(incl)
        o[ref.SEMILAT_RECT] = r.uniform(6.6e6, 7.4e6)
        for k in (ref.TIME_EFFECT, ref.SDMA3SQ, ref.KESHHORB):
            o[k] = r.choice((NAN, INF, self.scalar()))
        t = o[ref.EPOCH_TIME] + self.pick([
            (5, lambda: r.uniform(-30.0, 30.0)), (1, lambda: 0.0), (1, lambda: 1.0),
            (1, lambda: -1.0), (1, lambda: r.uniform(-3000.0, 3000.0))])
        kind = r.random()
        if kind < 0.1:        # circular and equatorial
            for k in (ref.ECCENTRICITY, ref.TWO_X_ECC, ref.ECC_CBD_X_FT, ref.ECC_SQD_X_FH,
                      ref.SD_MEAN_ANOM, ref.RT_NODE_RAD, ref.RT_CHNG_PERI, ref.SIN_ORB_INCL):
                o[k] = 0.0
            o[ref.COS_ORB_INCL] = 1.0
        elif kind < 0.15:     # 1 + e cos(nu) = 0 at the epoch
            for k in (ref.TWO_X_ECC, ref.ECC_CBD_X_FT, ref.ECC_SQD_X_FH, ref.FD_MEAN_ANOM,
                      ref.SD_MEAN_ANOM):
                o[k] = 0.0
            o[ref.MEAN_ANOMALY] = math.pi
            o[ref.ECCENTRICITY] = 1.0
            o[ref.SEMILAT_RECT] = r.choice((7e6, 0.0, -7e6))
            t = o[ref.EPOCH_TIME]
        elif kind < 0.25:     # some used field replaced by an edge value
            o[r.randrange(21)] = self.edge()
        elif kind < 0.3:      # arbitrary record
            o = [self.scalar() for _ in range(21)]
            t = self.scalar()
        return t, o

    def garbage(self, n):
        """Prior contents of an output record."""
        return [self.pick([(1, lambda: NAN), (3, self.scalar)]) for _ in range(n)]


# -- Calling the library and the model --------------------------------------

# Argument kinds of an operation's signature, from its C declaration:
#   v m q o  record (vector, matrix, quaternion, orbit record) read
#   V M Q    record written, prefilled with garbage
#   d        double by pointer, read        D  double by pointer, written
#   c        double by pointer that may point into an output record (a
#            d that one of the operation's in-place uses points elsewhere)
#   f        double by value                i  int by pointer, read
#   F        three floats by pointer        s  string
RECORD_KINDS = "vVmMqQo"
KINDS = {"const KORVAL_VECTOR *": "v", "KORVAL_VECTOR *": "V", "const KORVAL_MATRIX *": "m",
         "KORVAL_MATRIX *": "M", "const KORVAL_QUAT *": "q", "KORVAL_QUAT *": "Q",
         "const KORVAL_ORBIT_MODEL *": "o", "const double *": "d", "double *": "D", "const double": "f",
         "const int *": "i", "const float *": "F", "const char *": "s"}
# The kind of a returned value.
RESULTS = {"void": None, "double": "d", "int": "i"}


def load_declarations(path):
    """The generated module of the operations as the public headers declare
    them (_signatures.py of the build)."""
    spec = importlib.util.spec_from_file_location("korval_declarations", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class Operation:
    def __init__(self, declared, name, make, aliases=()):
        self.name, self.make = name, make
        self.aliases = [dict(a) for a in aliases]
        into_records = {k for a in self.aliases for k, owner in a.items() if isinstance(owner, tuple)}
        self.kinds = "".join("c" if k in into_records else KINDS[ctype]
                             for k, (ctype, _, _) in enumerate(declared.PARAMETERS[name]))
        self.model = getattr(ref, name)
        self.result = RESULTS[declared.RETURNS[name]]
        self.cases = 0
        self.mismatches = []
        self.mismatch_count = 0

    def record(self, values, alias, labels, got, want):
        """Counts a case; keeps the first mismatches with their inputs."""
        self.cases += 1
        if not all(same(float(a), float(b)) for a, b in zip(got, want)):
            self.mismatch_count += 1
            if len(self.mismatches) < REPORTED:
                self.mismatches.append((values, alias, labels, got, want))


class Driver:
    def __init__(self, lib):
        self.lib = lib
        self.inputs = Inputs(SEED)

    def run(self, op):
        rng = self.inputs.rng
        fn = getattr(self.lib, "KORVAL_" + op.name)
        fn.restype = {None: None, "d": ctypes.c_double, "i": ctypes.c_int}[op.result]
        modes = [{}] + op.aliases
        for _ in range(CASES):
            alias = {} if rng.random() < 0.6 else rng.choice(modes)
            self.case(op, fn, op.make(self.inputs), alias)

    def case(self, op, fn, values, alias):
        """values: one initial value per argument; alias: argument -> the
        argument whose record it shares, or (argument, index) for a double
        pointer into that record."""
        c_objs, py_objs = {}, {}
        for k, (kind, value) in enumerate(zip(op.kinds, values)):
            if kind in RECORD_KINDS and k not in alias:
                c_objs[k] = (ctypes.c_double * len(value))(*value)
                py_objs[k] = list(value)
            elif kind == "D":
                c_objs[k] = ctypes.c_double(value)
        for k, owner in alias.items():
            if op.kinds[k] in RECORD_KINDS:
                c_objs[k], py_objs[k] = c_objs[owner], py_objs[owner]
        c_args, py_args, py_options = [], [], {}
        for k, (kind, value) in enumerate(zip(op.kinds, values)):
            if kind in RECORD_KINDS:
                c_args.append(c_objs[k])
                py_args.append(py_objs[k])
            elif kind == "c" and k in alias:
                owner, index = alias[k]
                c_args.append(ctypes.c_void_p(ctypes.addressof(c_objs[owner]) + 8 * index))
                py_args.append(py_objs[owner])
                py_options["at"] = index
            elif kind in "dc":
                c_args.append(ctypes.byref(ctypes.c_double(value)))
                py_args.append([value] if kind == "c" else value)
            elif kind == "D":
                c_args.append(ctypes.byref(c_objs[k]))
            elif kind == "f":
                c_args.append(ctypes.c_double(value))
                py_args.append(value)
            elif kind == "i":
                c_args.append(ctypes.byref(ctypes.c_int(value)))
                py_args.append(value)
            elif kind == "F":
                floats = (ctypes.c_float * 3)(*value)
                c_args.append(floats)
                py_args.append(list(floats))
        got_result = fn(*c_args)
        expected = op.model(*py_args, **py_options)
        if not isinstance(expected, tuple):
            expected = () if expected is None else (expected,)
        expected = list(expected)
        labels, got, want = [], [], []
        if op.result:
            labels.append("result")
            got.append(got_result)
            want.append(expected.pop(0))
        for k, kind in enumerate(op.kinds):
            if kind == "D":
                labels.append(f"argument {k}")
                got.append(c_objs[k].value)
                want.append(expected.pop(0))
            elif kind in RECORD_KINDS and k not in alias:
                labels.extend(f"argument {k}[{i}]" for i in range(len(py_objs[k])))
                got.extend(c_objs[k])
                want.extend(py_objs[k])
        op.record(values, alias, labels, got, want)


# -- The operations --------------------------------------------------------

def garbage(n):
    return lambda g: g.garbage(n)


def of(*makers):
    """A maker of argument values from one maker per argument; a maker that
    returns a tuple fills several arguments."""
    def make(g):
        values = []
        for maker in makers:
            value = maker(g)
            values.extend(value if isinstance(value, tuple) else [value])
        return values
    return make


def vec(g):
    return g.vec()


def pair(g):
    return g.pair()


def mat(g):
    return g.mat()


def scalar(g):
    return g.scalar()


def flag(g):
    return g.rng.choice((0, 0, 1, 1, 7, -1))


def near_fill(g):
    return [g.rng.choice(nudge(998.0) + [999.0, 1000.0, 0.0, NAN, INF, -999.0, g.scalar()])
            for _ in range(3)]


def small_then_vec(g):
    return g.pick([(1, lambda: [g.tiny() for _ in range(3)]), (1, g.vec)])


def small_then_mat(g):
    return g.pick([(1, lambda: [g.tiny() if g.rng.random() < 0.5 else g.scalar()
                                for _ in range(9)]), (1, g.mat)])


def offset(g):
    r = g.rng
    return g.pick([(4, lambda: r.uniform(-3600.0, 3600.0)), (1, lambda: 3600.0),
                   (1, lambda: r.uniform(-1e6, 1e6)), (2, g.scalar)])


def sine_axis(g):
    """An axis whose length is the sine of the rotation angle."""
    r = g.rng
    u = g.unit()
    return g.pick([
        (3, lambda: [x * r.uniform(0.0, 1.0) for x in u]),
        (2, lambda: [x * 10.0 ** r.uniform(-12.0, -8.0) for x in u]),
        (1, lambda: [x * r.uniform(1.0, 3.0) for x in u]),
        (1, lambda: [x * r.choice(nudge(1.0) + nudge(1e-10)) for x in g.axis()]),
        (1, lambda: axis_near_floor(g)),
        (1, g.vec),
    ])


def axis_near_floor(g):
    """An axis of squared length 1e-20, or just below or above it."""
    r = g.rng
    x, y = FLOOR_X, FLOOR_Y * r.choice((1.0, 1.0, 0.5, 4.0))
    a = [r.choice((x, -x)), r.choice((y, -y)), r.choice((0.0, -0.0))]
    r.shuffle(a)
    return a


def two_near_directions(g):
    """A direction and a reference close to it, as in a field of view."""
    return g.pick([(3, lambda: (g.projected(), g.projected())), (2, g.pair)])


def shared_outputs(*outs):
    """In-place uses: each (output, input) pair shares one record."""
    return [{out: src} for out, src in outs]


def generators():
    """The driver's inputs of every operation but KORVAL_cheby: its maker of
    argument values and, where its contract allows them, its in-place uses."""
    rotations = shared_outputs((2, 0), (2, 1))
    velocity = lambda g: g.velocity()  # noqa: E731
    angle = lambda g: g.angle()  # noqa: E731
    return {
        "add_vectors": (of(pair, garbage(3)), rotations + [{1: 0, 2: 0}]),
        "subtract_vectors": (of(pair, garbage(3)), rotations + [{1: 0, 2: 0}]),
        "scalar_product": (of(scalar, vec, garbage(3)), [{2: 1}, {2: 1, 0: (2, 1)}, {0: (2, 0)}, {0: (2, 2)}]),
        "dot_product": (of(pair, scalar), ()),
        "cross_product": (of(pair, garbage(3)), [{1: 0}]),
        "normalize_vector": (of(vec), ()),
        "complete_unit_vector": (of(vec), ()),
        "initialize_vector": (of(scalar, garbage(3)), ()),
        "copy_vector": (of(vec, garbage(3)), ()),
        "clean_vector": (of(small_then_vec), ()),
        "float_to_vector": (of(vec, garbage(3)), ()),
        "directional_vector": (of(pair, garbage(3)), rotations),
        "transpose_matrix": (of(mat, garbage(9)), [{1: 0}]),
        "copy_matrix": (of(mat, garbage(9)), ()),
        "unit_matrix": (of(garbage(9)), ()),
        "clean_matrix": (of(small_then_mat), ()),
        "matrix_multiply": (of(mat, flag, mat, flag, garbage(9)), [{4: 0}, {4: 2}, {2: 0}, {2: 0, 4: 0}]),
        "rotate_vector_by_matrix": (of(mat, vec, garbage(3)), ()),
        "rotate_by_transp_matrix": (of(vec, mat, garbage(3)), ()),
        "spherical_to_cartesian": (of(angle, angle, garbage(3)), ()),
        "cartesian_to_spherical": (of(vec, scalar, scalar), ()),
        "project_to_unit_vector": (of(offset, offset, garbage(3)), ()),
        "unit_vector_to_project": (of(vec, scalar, scalar), ()),
        "angles_to_matrix": (of(angle, angle, angle, garbage(9)), ()),
        "quaternion_to_matrix": (of(lambda g: g.quat(), garbage(9)), ()),
        "copy_quaternion": (of(lambda g: g.quat(), garbage(4)), ()),
        "ephemeris": (of(lambda g: g.orbit(), garbage(3), garbage(3)), ()),
        "triad_to_matrix": (of(vec, vec, vec, garbage(9)), [{1: 0, 2: 0}]),
        "transformation_matrix": (of(pair, garbage(9)), ()),
        "get_matrix_from_offset": (of(vec, garbage(9)), ()),
        "get_matrix_to_center": (of(pair, garbage(9)), ()),
        "get_matrix_from_2_points": (of(pair, garbage(9)), [{1: 0}]),
        "rotate_vector_about_axis": (of(vec, sine_axis, garbage(3)), rotations),
        "ra_dec_from_matrix": (of(mat, scalar, scalar), ()),
        "v3_pos_angle_from_north": (of(mat, scalar), ()),
        "separation_angle": (of(pair), [{1: 0}]),
        "set_fill_vector": (of(garbage(3)), ()),
        "is_valid_vector": (of(near_fill), ()),
        "calc_net_vel": (of(velocity, velocity, velocity, garbage(3)), shared_outputs((3, 0), (3, 1), (3, 2))),
        "full_velocity_aberration": (of(lambda g: g.direction_and_velocity(), garbage(3)), rotations),
        "remove_diff_vel_aberr": (of(two_near_directions, velocity, garbage(3)),
                                  shared_outputs((3, 0), (3, 1), (3, 2))),
        "remove_vel_aberr_matrix": (of(mat, velocity, garbage(9)), [{2: 0}]),
    }


def operations(declared):
    """An Operation for every operation of the headers but KORVAL_cheby, in
    their order; the driver's inputs must cover exactly those."""
    rows = generators()
    listed = [name for name in declared.OPERATIONS if name != "cheby"]
    missing, unknown = set(listed) - set(rows), set(rows) - set(listed)
    if missing or unknown:
        raise SystemExit(f"compare.py: no generator for {sorted(missing)}; generators of no operation: "
                         f"{sorted(unknown)}")
    return [Operation(declared, name, *rows[name]) for name in listed]


# -- The Chebyshev adapter ---------------------------------------------------

class ComponentModel:
    """What reference_mt.c does, and the adapter's two persistent ints as
    the component sees them (the selector starts at 3, the request flag at 1)."""

    def __init__(self):
        self.connection, self.request = 3, 1
        self.connections = self.evaluations = 0
        self.seen = None

    def __call__(self, target, seconds):
        self.seen = (self.connection, self.request, seconds)
        self.connections += 1
        self.evaluations += 1
        if target[:1] == b"X":
            return 5, None
        n, q = float(len(target)), float(self.request)
        state = [seconds * 1e-6, n * q, seconds * 2.5e-7 - n, seconds * 1e-9, -n, q * 0.25]
        if target[:1] == b"C":
            self.connection += 1
        if target[:1] == b"R":
            self.request += 1
        return 0, state


class ChebyCheck:
    TARGETS = [b"SUN", b"MOON", b"", b"X", b"XERR", b"C", b"CONN", b"R", b"REQ"]
    LABELS = (["result"] + [f"position[{i}]" for i in range(3)]
              + [f"velocity[{i}]" for i in range(3)]
              + ["selector seen", "request flag seen", "seconds seen", "selections",
                 "evaluations", "selected before evaluating"])

    def __init__(self, declared, lib, component_lib):
        self.fn = lib.KORVAL_cheby
        self.fn.restype = ctypes.c_int
        self.fn.argtypes = [ctypes.c_double, ctypes.c_char_p, ctypes.c_void_p, ctypes.c_void_p]
        self.seen = component_lib.korval_reference_mt_seen
        self.model = ComponentModel()
        self.op = Operation(declared, "cheby", None)

    def mjd(self, g):
        r = g.rng
        return g.pick([(1, lambda: 44239.0), (1, lambda: 44239.0 + 1.5),
                       (4, lambda: r.uniform(44239.0, 70000.0)),
                       (1, lambda: r.uniform(30000.0, 44239.0)), (2, g.scalar)])

    def target(self, g):
        r = g.rng
        if r.random() < 0.7:
            return r.choice(self.TARGETS)
        return bytes(r.choice(b"ABCRSXZ0") for _ in range(r.randint(1, 12)))

    def case(self, mjd, target, pos0, vel0):
        """Compares the result, both outputs and what the component saw."""
        pos_c, vel_c = (ctypes.c_double * 3)(*pos0), (ctypes.c_double * 3)(*vel0)
        pos_py, vel_py = list(pos0), list(vel0)
        got = [self.fn(mjd, target, pos_c, vel_c)]
        want = [ref.cheby(mjd, target, pos_py, vel_py, self.model)]
        ints = [ctypes.c_int() for _ in range(5)]
        seconds = ctypes.c_double()
        self.seen(ctypes.byref(ints[0]), ctypes.byref(ints[1]), ctypes.byref(seconds),
                  ctypes.byref(ints[2]), ctypes.byref(ints[3]), ctypes.byref(ints[4]))
        m = self.model
        got += list(pos_c) + list(vel_c) + [ints[0].value, ints[1].value, seconds.value,
                                            ints[2].value, ints[3].value, ints[4].value]
        want += pos_py + vel_py + list(m.seen) + [m.connections, m.evaluations, 1]
        self.op.record([mjd, target, pos0, vel0], {}, self.LABELS, got, want)
        return got[0]

    def run(self, g):
        for _ in range(CASES):
            self.case(self.mjd(g), self.target(g), g.garbage(3), g.garbage(3))


def check_absent(lib_path):
    """Without a component the adapter fails and writes nothing."""
    fn = ctypes.CDLL(lib_path).KORVAL_cheby
    fn.restype = ctypes.c_int
    fn.argtypes = [ctypes.c_double, ctypes.c_char_p, ctypes.c_void_p, ctypes.c_void_p]
    prior = [1.5, NAN, -0.0]
    pos, vel = (ctypes.c_double * 3)(*prior), (ctypes.c_double * 3)(*prior)
    status = fn(44240.0, b"SUN", pos, vel)
    untouched = all(same(a, b) for a, b in zip(list(pos) + list(vel), prior + prior))
    if status != 1 or not untouched:
        print(f"KORVAL_cheby without a component: returned {status}, outputs "
              f"{show(list(pos))} {show(list(vel))} (expected 1 and {show(prior)})")
        return 1
    return 0


# -- Report ------------------------------------------------------------------

def describe(op, values, alias, labels, got, want):
    lines = [f"  arguments ({op.kinds}): " + "; ".join(show(v) for v in values)]
    if alias:
        lines.append(f"  shared records (argument: argument it shares): {alias!r}")
    for label, a, b in zip(labels, got, want):
        if not same(float(a), float(b)):
            lines.append(f"  {label}: library {show(a)} model {show(b)}")
    return "\n".join(lines)


def report(ops):
    failed = 0
    for op in ops:
        status = "ok" if op.mismatch_count == 0 else f"{op.mismatch_count} MISMATCHES"
        print(f"KORVAL_{op.name:28s} {op.cases:6d} cases  {status}")
        for mismatch in op.mismatches:
            print(describe(op, *mismatch))
        failed += op.mismatch_count
    return failed


def main(argv):
    if len(argv) == 3 and argv[1] == "--absent":
        return check_absent(argv[2])
    if len(argv) == 6 and argv[1] == "--elementary":
        ref.use_elementary(argv[2])
        argv = argv[:1] + argv[3:]
    if len(argv) != 4:
        print(__doc__)
        return 2
    declared = load_declarations(argv[1])
    lib_path, component_path = argv[2], argv[3]
    absent = subprocess.run([sys.executable, os.path.abspath(__file__), "--absent", lib_path])
    component = ctypes.CDLL(component_path, mode=ctypes.RTLD_GLOBAL)
    lib = ctypes.CDLL(lib_path)
    driver = Driver(lib)
    cheby = ChebyCheck(declared, lib, component)
    if cheby.case(44240.0, b"SUN", [0.0] * 3, [0.0] * 3) != 0:
        print("KORVAL_cheby did not reach the component double: its references did not bind")
        return 1
    ops = operations(declared)
    for op in ops:
        driver.run(op)
    cheby.run(driver.inputs)
    ops.append(cheby.op)
    failed = report(ops)
    print(f"{len(ops)} operations, {sum(op.cases for op in ops)} cases, "
          f"{failed} mismatching; absent component check "
          f"{'ok' if absent.returncode == 0 else 'FAILED'}")
    return 1 if failed or absent.returncode else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
