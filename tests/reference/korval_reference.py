"""Reference model of korval's operations in plain Python floats.

Python floats are IEEE doubles, Python never fuses a multiply with an add,
and the math module calls the same C library functions as korval, so each
operation below, written step by step in korval's order and association,
gives korval's bits.

Records are lists: a vector holds 3 floats, a matrix 9 (row by row, element
[i][j] at 3*i + j), a quaternion 4, an orbit record 21.  An output record is
written in place, component by component in korval's order, so passing the
same list twice reproduces korval's in-place use.  Scalar inputs are floats;
scalar outputs and results are returned.
"""
import ctypes
import math

DEG_TO_RAD = 0.017453292519943295       # pi / 180
ARCSEC_TO_RAD = 4.84813681109536e-06     # pi / 648000
FULL_CIRCLE = 360.0
CLEAN_BOUND = 1e-16                      # components strictly inside become +0.0
DOT_CLAMP = 1e-30                        # dot products strictly inside become +0.0
AXIS_FLOOR_SQ = 1e-20                    # sine-length axes shorter than 1e-10 do nothing
PARALLEL_SINE = 1e-16                    # directions closer than this count as parallel
FILL = 999.0
FILL_THRESHOLD = 998.0
ABERR_FACTOR = 3.3356409519815204e-09    # 1 / 299792458 m/s, in s/m
REDUCED_MASS = 0.012150668286755772      # the Moon's share of the Earth-Moon mass
SECONDS_PER_DAY = 86400.0
CHEBY_EPOCH_MJD = 44239.0                # 1980 January 1, 0h
METRES_PER_KM = 1000.0
TRANSPOSE = 1
NO_TRANSPOSE = 0

NAN = float("nan")
INF = float("inf")


# -- The elementary functions: the library's own, or the C library's --------
#
# libkorval computes sin, cos, atan2, asin and acos with functions of its own
# (or, built with KORVAL_SYSTEM_MATH, with the C library's).  The model calls
# the same ones: use_elementary() binds them to a shared library built from
# the library's own source of them alone; by default they are the C
# library's, through the math module, with the IEEE results where it raises.

def _sin(x):
    try:
        return math.sin(x)
    except ValueError:          # sin(+-inf)
        return NAN


def _cos(x):
    try:
        return math.cos(x)
    except ValueError:
        return NAN


def _asin(x):
    try:
        return math.asin(x)
    except ValueError:          # beyond +-1
        return NAN


def _acos(x):
    return math.acos(x)


def _atan2(y, x):
    return math.atan2(y, x)


def use_elementary(path):
    """Binds the model's sin, cos, asin, acos and atan2 to the korval_ ones
    of the shared library at path."""
    global _sin, _cos, _asin, _acos, _atan2
    lib = ctypes.CDLL(path)
    for name in ("sin", "cos", "asin", "acos", "atan2"):
        f = getattr(lib, "korval_" + name)
        f.restype = ctypes.c_double
        f.argtypes = [ctypes.c_double] * (2 if name == "atan2" else 1)
    _sin, _cos, _asin, _acos, _atan2 = lib.korval_sin, lib.korval_cos, lib.korval_asin, lib.korval_acos, lib.korval_atan2


def _sqrt(x):
    try:
        return math.sqrt(x)
    except ValueError:          # negative argument
        return NAN


def _div(a, b):
    """a / b with the IEEE result for a zero divisor."""
    if b != 0.0:
        return a / b
    if a != a or a == 0.0:
        return NAN
    return INF if math.copysign(1.0, a) == math.copysign(1.0, b) else -INF


# -- Vector algebra --------------------------------------------------------

def add_vectors(v1, v2, v3):
    for i in range(3):
        v3[i] = v1[i] + v2[i]


def subtract_vectors(v1, v2, v3):
    for i in range(3):
        v3[i] = v1[i] - v2[i]


def scalar_product(f, v, f_v, at=0):
    """f is a list holding the factor at index at, read afresh per component."""
    for i in range(3):
        f_v[i] = v[i] * f[at]


def dot_product(v1, v2):
    s = (v1[0] * v2[0] + v1[1] * v2[1]) + v1[2] * v2[2]
    if abs(s) < DOT_CLAMP:
        s = 0.0
    return s


def cross_product(v1, v2, out):
    out[0] = v1[1] * v2[2] - v1[2] * v2[1]
    out[1] = v1[2] * v2[0] - v1[0] * v2[2]
    out[2] = v1[0] * v2[1] - v1[1] * v2[0]
    clean_vector(out)


def normalize_vector(v):
    sq_magn = (v[0] * v[0] + v[1] * v[1]) + v[2] * v[2]
    if sq_magn > 0.0:
        norm = 1.0 / math.sqrt(sq_magn)
        for i in range(3):
            v[i] = v[i] * norm


def complete_unit_vector(v):
    v[0] = _sqrt((1.0 - v[1] * v[1]) - v[2] * v[2])


def initialize_vector(fill, v):
    for i in range(3):
        v[i] = fill


def copy_vector(v_in, v_out):
    for i in range(3):
        v_out[i] = v_in[i]


def _clean(values, count):
    for i in range(count):
        x = values[i]
        if x < CLEAN_BOUND and x > -CLEAN_BOUND:
            values[i] = 0.0


def clean_vector(v):
    _clean(v, 3)


def float_to_vector(f, v):
    """f holds the three single-precision values, already as Python floats."""
    for i in range(3):
        v[i] = f[i]


def directional_vector(v_primary, v_offset, v_direction):
    dot_prod = dot_product(v_primary, v_offset)
    sq_length = 0.0
    for idx in range(3):
        component = v_offset[idx] - dot_prod * v_primary[idx]
        v_direction[idx] = component
        sq_length = sq_length + component * component
    norm_factor = _div(1.0, _sqrt(sq_length))
    scalar_product([norm_factor], v_direction, v_direction)


# -- Matrix algebra --------------------------------------------------------

def transpose_matrix(a, a_transpose):
    c1, c2, c3 = a[1], a[2], a[5]
    for i in range(3):
        for j in range(i + 1):
            a_transpose[3 * j + i] = a[3 * i + j]
    a_transpose[3] = c1
    a_transpose[6] = c2
    a_transpose[7] = c3


def copy_matrix(m1, m2):
    for k in range(9):
        m2[k] = m1[k]


def unit_matrix(u):
    for k in (0, 4, 8):
        u[k] = 1.0
    for k in (1, 2, 3, 5, 6, 7):
        u[k] = 0.0


def clean_matrix(m):
    _clean(m, 9)


def _product_into(c, d, out):
    for i in range(3):
        for j in range(3):
            k_ij = 3 * i + j
            out[k_ij] = 0.0
            for k in range(3):
                out[k_ij] = out[k_ij] + c[3 * i + k] * d[3 * k + j]


def _factor(x, flag):
    local = [0.0] * 9
    if flag != 0:
        transpose_matrix(x, local)
    else:
        copy_matrix(x, local)
    return local


def matrix_multiply(a, transpose_a, b, transpose_b, ab):
    if transpose_a == 0 and transpose_b == 0:
        c = [0.0] * 9
        _product_into(a, b, c)
        copy_matrix(c, ab)
    else:
        c = _factor(a, transpose_a)
        d = _factor(b, transpose_b)
        _product_into(c, d, ab)
    clean_matrix(ab)


def _rotate(a, i_step, j_step, v, out):
    """out[i] = sum over j of a[i_step i + j_step j] v[j], summed in the output."""
    for i in range(3):
        out[i] = 0.0
        for j in range(3):
            out[i] = out[i] + a[i_step * i + j_step * j] * v[j]
    clean_vector(out)


def rotate_vector_by_matrix(a, v, av):
    _rotate(a, 3, 1, v, av)


def rotate_by_transp_matrix(v, a, va):
    _rotate(a, 1, 3, v, va)


# -- Sky angles and projections -------------------------------------------

def spherical_to_cartesian(r, d, v):
    r_radians = DEG_TO_RAD * r
    d_radians = DEG_TO_RAD * d
    cos_d_rad = _cos(d_radians)
    v[0] = _cos(r_radians) * cos_d_rad
    v[1] = _sin(r_radians) * cos_d_rad
    v[2] = _sin(d_radians)


def _degrees_of_atan2(y, x):
    angle = _atan2(y, x) / DEG_TO_RAD
    if angle < 0.0:
        angle = angle + FULL_CIRCLE
    return angle


def cartesian_to_spherical(v):
    """Returns (r, d)."""
    d = _asin(v[2]) / DEG_TO_RAD
    r = _degrees_of_atan2(v[1], v[0])
    return r, d


def project_to_unit_vector(y, z, v):
    y_rad = ARCSEC_TO_RAD * y
    z_rad = ARCSEC_TO_RAD * z
    v[0] = _sqrt((1.0 - y_rad * y_rad) - z_rad * z_rad)
    v[1] = y_rad
    v[2] = z_rad


def unit_vector_to_project(v):
    """Returns (y, z)."""
    return v[1] / ARCSEC_TO_RAD, v[2] / ARCSEC_TO_RAD


# -- Attitude representations ---------------------------------------------

def angles_to_matrix(r1, r2, r3, a):
    r1_rad, r2_rad, r3_rad = DEG_TO_RAD * r1, DEG_TO_RAD * r2, DEG_TO_RAD * r3
    cr1, sr1 = _cos(r1_rad), _sin(r1_rad)
    cr2, sr2 = _cos(r2_rad), _sin(r2_rad)
    cr3, sr3 = _cos(r3_rad), _sin(r3_rad)
    a[0] = cr3 * cr1 - (cr2 * sr1) * sr3
    a[3] = (cr2 * cr1) * sr3 + cr3 * sr1
    a[6] = sr3 * sr2
    a[1] = (-sr3) * cr1 - (cr2 * sr1) * cr3
    a[4] = (cr2 * cr1) * cr3 + (-sr3) * sr1
    a[7] = cr3 * sr2
    a[2] = sr2 * sr1
    a[5] = (-sr2) * cr1
    a[8] = cr2


def _twice(x):
    return x + x


def quaternion_to_matrix(q, a):
    q1 = q[0]
    if q1 > 1.0:
        a[0] = FILL
        return
    q2, q3 = q[1], q[2]
    q4 = _sqrt(((1.0 - q1 * q1) - q2 * q2) - q3 * q3)
    a[0] = q4 * q4 + ((q1 * q1 - q2 * q2) - q3 * q3)
    a[3] = _twice(q1 * q2 - q3 * q4)
    a[6] = _twice(q2 * q4 + q1 * q3)
    a[1] = _twice(q3 * q4 + q1 * q2)
    a[4] = q4 * q4 + (((-q1) * q1 + q2 * q2) - q3 * q3)
    a[7] = _twice(q2 * q3 - q1 * q4)
    a[2] = _twice(q1 * q3 - q2 * q4)
    a[5] = _twice(q1 * q4 + q2 * q3)
    a[8] = q4 * q4 + (((-q1) * q1 - q2 * q2) + q3 * q3)
    clean_matrix(a)


def copy_quaternion(q_in, q_out):
    for i in range(4):
        q_out[i] = q_in[i]


# -- Orbit ephemeris -------------------------------------------------------

(EPOCH_TIME, SD_MEAN_ANOM, CIR_VEL, COS_ORB_INCL, ECCENTRICITY, TWO_X_ECC,
 ECC_CBD_X_FT, ECC_SQD_X_FH, ECC_CBD_X_T, FD_MEAN_ANOM, RT_NODE_RAD,
 RT_NODE_REV, ARG_PERIGEE, MEAN_ANOMALY, RT_CHNG_PERI, RT_ASC_NODE,
 SIN_ORB_INCL, SEMILAT_RECT, TIME_EFFECT, SDMA3SQ, KESHHORB) = range(21)


def _scaled(f, v):
    out = [0.0] * 3
    scalar_product([f], v, out)
    return out


def _sum(v1, v2):
    out = [0.0] * 3
    add_vectors(v1, v2, out)
    return out


def ephemeris(mjd_time, e, kesh_pos, kesh_vel):
    t_secs = SECONDS_PER_DAY * (mjd_time - e[EPOCH_TIME])
    ra_t = e[RT_NODE_RAD] * t_secs + e[RT_ASC_NODE]
    sin_ra, cos_ra = _sin(ra_t), _cos(ra_t)
    p = [cos_ra, sin_ra, 0.0]
    q = [e[COS_ORB_INCL] * (-sin_ra), e[COS_ORB_INCL] * cos_ra, e[SIN_ORB_INCL]]
    arg_perigee_t = e[RT_CHNG_PERI] * t_secs + e[ARG_PERIGEE]
    mean_anomaly_t = (((0.5 * e[SD_MEAN_ANOM]) * t_secs) * t_secs
                      + (e[MEAN_ANOMALY] + e[FD_MEAN_ANOM] * t_secs))
    sin_mean_anom, cos_mean_anom = _sin(mean_anomaly_t), _cos(mean_anomaly_t)
    ecc_a = e[ECC_CBD_X_FT] * cos_mean_anom + e[ECC_SQD_X_FH]
    true_anomaly_t = ((ecc_a * cos_mean_anom
                       + (e[TWO_X_ECC] - (e[ECC_CBD_X_FT] * sin_mean_anom) * sin_mean_anom))
                      * sin_mean_anom + mean_anomaly_t)
    sin_true, cos_true = _sin(true_anomaly_t), _cos(true_anomaly_t)
    psi_angle = true_anomaly_t + arg_perigee_t
    sin_psi, cos_psi = _sin(psi_angle), _cos(psi_angle)
    r = _sum(_scaled(cos_psi, p), _scaled(sin_psi, q))
    r_size = _div(e[SEMILAT_RECT], 1.0 + e[ECCENTRICITY] * _cos(true_anomaly_t))
    scalar_product([r_size], r, kesh_pos)
    v_ra = [(-e[RT_NODE_RAD]) * kesh_pos[1], e[RT_NODE_RAD] * kesh_pos[0], 0.0]
    radial_scale = e[CIR_VEL] * e[ECCENTRICITY]
    d = (e[CIR_VEL] + radial_scale * cos_true) + r_size * e[RT_CHNG_PERI]
    a = (-sin_psi) * d
    b = cos_psi * d
    c = radial_scale * sin_true
    a_p, b_q, c_r = _scaled(a, p), _scaled(b, q), _scaled(c, r)
    add_vectors(a_p, b_q, kesh_vel)
    add_vectors(kesh_vel, c_r, kesh_vel)
    add_vectors(kesh_vel, v_ra, kesh_vel)


# -- Rotations and frames from vectors ------------------------------------

def triad_to_matrix(x, y, z, m):
    for i in range(3):
        m[i] = x[i]
        m[3 + i] = y[i]
        m[6 + i] = z[i]
    clean_matrix(m)


def _cross(v1, v2):
    out = [0.0] * 3
    cross_product(v1, v2, out)
    return out


def _unit(v):
    out = list(v)
    normalize_vector(out)
    return out


def transformation_matrix(z, zx, m):
    z_unit = _unit(z)
    y_unit = _unit(_cross(z_unit, zx))
    x_unit = _cross(y_unit, z_unit)
    triad_to_matrix(x_unit, y_unit, z_unit, m)


def get_matrix_from_offset(x, m):
    y = _unit([-x[1], x[0], 0.0])
    z = _cross(x, y)
    triad_to_matrix(x, y, z, m)


def get_matrix_to_center(v1, v2, m):
    c = _unit(_sum(v1, v2))
    e = _unit(_cross(v1, v2))
    d = _cross(e, c)
    triad_to_matrix(c, d, e, m)


def get_matrix_from_2_points(p, r, m):
    t = _cross(p, r)
    sin_a = _sqrt(abs(dot_product(t, t)))
    if sin_a < PARALLEL_SINE:
        unit_matrix(m)
        return
    cos_a = dot_product(p, r)
    a = [0.0] * 9
    unit_matrix(a)
    a[4], a[5], a[7], a[8] = cos_a, -sin_a, sin_a, cos_a
    normalize_vector(t)
    s = _cross(t, p)
    q = [0.0] * 9
    triad_to_matrix(t, p, s, q)
    b = [0.0] * 9
    matrix_multiply(q, TRANSPOSE, a, NO_TRANSPOSE, b)
    matrix_multiply(b, NO_TRANSPOSE, q, NO_TRANSPOSE, m)


def rotate_vector_about_axis(p, a, r):
    unity = 1.0
    a_sq = dot_product(a, a)
    if a_sq < AXIS_FLOOR_SQ:
        scalar_product([unity], p, r)
        return
    cos_a = 0.0 if a_sq > 1.0 else _sqrt(1.0 - a_sq)
    a_dot_p = dot_product(a, p)
    a_coeff = ((1.0 - cos_a) * a_dot_p) / a_sq
    e = _cross(a, p)
    for i in range(3):
        r[i] = e[i] + (a[i] * a_coeff + p[i] * cos_a)
    clean_vector(r)


# -- Pointing readouts and fill vectors -----------------------------------

def ra_dec_from_matrix(a):
    """Returns (r, d)."""
    gci = [0.0] * 3
    rotate_by_transp_matrix([1.0, 0.0, 0.0], a, gci)
    return cartesian_to_spherical(gci)


def v3_pos_angle_from_north(a):
    """Returns pa."""
    north_si = [0.0] * 3
    rotate_vector_by_matrix(a, [0.0, 0.0, 1.0], north_si)
    return _degrees_of_atan2(-north_si[1], north_si[2])


def separation_angle(p1, p2):
    cosine_sep = dot_product(p1, p2)
    if cosine_sep > 1.0:
        cosine_sep = 1.0
    elif cosine_sep < -1.0:
        cosine_sep = -1.0
    return _acos(cosine_sep)


def set_fill_vector(v):
    initialize_vector(FILL, v)


def is_valid_vector(v):
    if v[1] > FILL_THRESHOLD:
        return 0
    if v[2] > FILL_THRESHOLD:
        return 0
    return 1


# -- Velocity aberration ---------------------------------------------------

def calc_net_vel(kesh_vel, sun_vel, moon_vel, net_vel):
    bary_vel = _scaled(REDUCED_MASS, moon_vel)
    add_vectors(sun_vel, bary_vel, bary_vel)
    subtract_vectors(kesh_vel, bary_vel, net_vel)


def full_velocity_aberration(p, v, c):
    rotate = _cross(p, v)
    scalar_product([ABERR_FACTOR], rotate, rotate)
    rotate_vector_about_axis(p, rotate, c)


def _aberrated(p, v):
    out = [0.0] * 3
    full_velocity_aberration(p, v, out)
    return out


def remove_diff_vel_aberr(d, r, v, p):
    d_in = list(d)
    d_ab = _aberrated(d_in, v)
    r_ab = _aberrated(r, v)
    sq_0 = 1.0
    for i in (1, 2):
        p[i] = (((d_in[i] + d_in[i]) - d_ab[i]) + r_ab[i]) - r[i]
        sq_0 = sq_0 - p[i] * p[i]
    p[0] = _sqrt(sq_0)
    clean_vector(p)


def remove_vel_aberr_matrix(c2s, v, c2s_corr):
    initial = [0.0] * 3
    rotate_by_transp_matrix([1.0, 0.0, 0.0], c2s, initial)
    final = _aberrated(initial, v)
    aberr = [0.0] * 9
    get_matrix_from_2_points(final, initial, aberr)
    matrix_multiply(c2s, NO_TRANSPOSE, aberr, NO_TRANSPOSE, c2s_corr)


# -- Chebyshev body ephemeris adapter -------------------------------------

def cheby(mjd_time, target, position, velocity, component):
    """component(target, seconds) models the host's two calls and returns
    (status, state); returns korval's result."""
    seconds = SECONDS_PER_DAY * (mjd_time - CHEBY_EPOCH_MJD)
    status, state = component(target, seconds)
    if status != 0:
        return 1
    for i in range(3):
        position[i] = state[i]
        velocity[i] = METRES_PER_KM * state[i + 3]
    normalize_vector(position)
    return 0
