"""The signatures and contracts of korval's 43 C functions."""

# name: ((kind, argument), ...), ((kind, output), ...), in the C order.
SIGNATURES = {
    "add_vectors": ((('v', 'v1'), ('v', 'v2')), (('v', 'v3'),)),
    "subtract_vectors": ((('v', 'v1'), ('v', 'v2')), (('v', 'v3'),)),
    "scalar_product": ((('s', 'f'), ('v', 'v')), (('v', 'f_v'),)),
    "dot_product": ((('v', 'v1'), ('v', 'v2')), (('s', 'v1_dot_v2'),)),
    "cross_product": ((('v', 'v1'), ('v', 'v2')), (('v', 'v1_x_v2'),)),
    "normalize_vector": ((('v', 'v'),), (('v', 'v'),)),
    "complete_unit_vector": ((('v', 'v'),), (('v', 'v'),)),
    "initialize_vector": ((('s', 'fill'),), (('v', 'v'),)),
    "copy_vector": ((('v', 'v_in'),), (('v', 'v_out'),)),
    "clean_vector": ((('v', 'v'),), (('v', 'v'),)),
    "float_to_vector": ((('f', 'f'),), (('v', 'v'),)),
    "directional_vector": ((('v', 'v_primary'), ('v', 'v_offset')), (('v', 'v_direction'),)),
    "transpose_matrix": ((('m', 'a'),), (('m', 'a_transpose'),)),
    "copy_matrix": ((('m', 'm1'),), (('m', 'm2'),)),
    "unit_matrix": ((), (('m', 'u'),)),
    "clean_matrix": ((('m', 'm'),), (('m', 'm'),)),
    "matrix_multiply": ((('m', 'a'), ('i', 'transpose_a'), ('m', 'b'), ('i', 'transpose_b')), (('m', 'ab'),)),
    "rotate_vector_by_matrix": ((('m', 'a'), ('v', 'v')), (('v', 'av'),)),
    "rotate_by_transp_matrix": ((('v', 'v'), ('m', 'a')), (('v', 'va'),)),
    "spherical_to_cartesian": ((('s', 'r'), ('s', 'd')), (('v', 'v'),)),
    "cartesian_to_spherical": ((('v', 'v'),), (('s', 'r'), ('s', 'd'))),
    "project_to_unit_vector": ((('s', 'y'), ('s', 'z')), (('v', 'v'),)),
    "unit_vector_to_project": ((('v', 'v'),), (('s', 'y'), ('s', 'z'))),
    "angles_to_matrix": ((('s', 'r1'), ('s', 'r2'), ('s', 'r3')), (('m', 'a'),)),
    "quaternion_to_matrix": ((('q', 'q'),), (('m', 'a'),)),
    "copy_quaternion": ((('q', 'q_in'),), (('q', 'q_out'),)),
    "ephemeris": ((('s', 'mjd_time'), ('o', 'ephemeris')), (('v', 'kesh_pos'), ('v', 'kesh_vel'))),
    "triad_to_matrix": ((('v', 'x'), ('v', 'y'), ('v', 'z')), (('m', 'm'),)),
    "transformation_matrix": ((('v', 'z'), ('v', 'zx')), (('m', 'm'),)),
    "get_matrix_from_offset": ((('v', 'x'),), (('m', 'm'),)),
    "get_matrix_to_center": ((('v', 'v1'), ('v', 'v2')), (('m', 'm'),)),
    "get_matrix_from_2_points": ((('v', 'p'), ('v', 'r')), (('m', 'm'),)),
    "rotate_vector_about_axis": ((('v', 'p'), ('v', 'a')), (('v', 'r'),)),
    "ra_dec_from_matrix": ((('m', 'a'),), (('s', 'r'), ('s', 'd'))),
    "v3_pos_angle_from_north": ((('m', 'a'),), (('s', 'pa'),)),
    "separation_angle": ((('v', 'p1'), ('v', 'p2')), (('s', 'angle'),)),
    "set_fill_vector": ((), (('v', 'v'),)),
    "is_valid_vector": ((('v', 'v'),), (('i', 'valid'),)),
    "calc_net_vel": ((('v', 'kesh_vel'), ('v', 'sun_vel'), ('v', 'moon_vel')), (('v', 'net_vel'),)),
    "full_velocity_aberration": ((('v', 'p'), ('v', 'v')), (('v', 'c'),)),
    "remove_diff_vel_aberr": ((('v', 'd'), ('v', 'r'), ('v', 'v')), (('v', 'p'),)),
    "remove_vel_aberr_matrix": ((('m', 'c2s'), ('v', 'v')), (('m', 'c2s_corr'),)),
    "cheby": ((('s', 'mjd_time'), ('t', 'target')), (('v', 'position'), ('v', 'velocity'), ('i', 'status'))),
}

# The contract of each C function, as its header states it.
CONTRACTS = {
    "add_vectors": """\
v3 = v1 + v2, component by component; not cleaned.
v3 may be the same record as v1 or v2.""",
    "subtract_vectors": """\
v3 = v1 - v2, component by component; not cleaned.
v3 may be the same record as v1 or v2.""",
    "scalar_product": """\
f_v[i] = v[i] * (*f) for i = 0, 1, 2, reading *f afresh for each
component; not cleaned.  f_v may be the same record as v.""",
    "dot_product": """\
v1_dot_v2 = (v1[0] v2[0] + v1[1] v2[1]) + v1[2] v2[2], then +0.0 when the
sum's magnitude is below 1e-30 (strict).  A NaN sum is stored as NaN.
Every dot product that korval's operations take carries this clamp.""",
    "cross_product": """\
v1_x_v2 = v1 x v2, cleaned.  The output must be distinct from both inputs.""",
    "normalize_vector": """\
Scales v to unit length by the reciprocal 1/sqrt((v0 v0 + v1 v1) + v2 v2)
when that squared length is positive.  A zero vector, one whose squared
length underflows to zero, or one whose squared length is NaN is left
untouched; a squared length that overflows gives zeros.  Not cleaned.""",
    "complete_unit_vector": """\
v[0] = sqrt((1 - v[1] v[1]) - v[2] v[2]); v[1], v[2] unchanged.  Completes
a projected unit vector; NaN when v[1]^2 + v[2]^2 exceeds 1.""",
    "initialize_vector": """\
Sets all three components of v to fill.""",
    "copy_vector": """\
Copies the three components of v_in into v_out.""",
    "clean_vector": """\
Replaces every component x with -1e-16 < x < 1e-16 by +0.0.  Exactly
+-1e-16 and NaN stay; -0.0 becomes +0.0.""",
    "float_to_vector": """\
v[i] = f[i] widened to double; f points to three consecutive floats.""",
    "directional_vector": """\
Unit vector along the part of v_offset perpendicular to the unit vector
v_primary: v_offset - (v_primary . v_offset) v_primary, scaled by the
reciprocal of its length.  v_primary is not normalised; not cleaned.  A
v_offset with no perpendicular part gives NaN components.  v_direction may
be the same record as either input.""",
    "transpose_matrix": """\
a_transpose = a^T; not cleaned.  a_transpose may be the same record as a.""",
    "copy_matrix": """\
Copies the nine elements of m1 into m2, row by row; not cleaned.""",
    "unit_matrix": """\
u = the identity; all nine elements are written.""",
    "clean_matrix": """\
The cleaning rule of KORVAL_clean_vector on each of the nine elements.""",
    "matrix_multiply": """\
ab = op(a) op(b), cleaned, where op(x) is x when the flag points to zero
and x^T otherwise (any non-zero value).  Each element is the sum over k in
order, starting from 0.0.  ab may be the same record as a or b.""",
    "rotate_vector_by_matrix": """\
av = a v, cleaned: av[i] = ((0 + a[i][0] v[0]) + a[i][1] v[1]) + a[i][2] v[2].
Carries components into the frame of a.  av must be distinct from v.""",
    "rotate_by_transp_matrix": """\
va = a^T v, cleaned (note the vector comes first).  Carries components
back out of the frame of a.  va must be distinct from v.""",
    "spherical_to_cartesian": """\
v = (cos r cos d, sin r cos d, sin d) for right ascension *r and
declination *d in degrees; not cleaned.""",
    "cartesian_to_spherical": """\
d = asin(v[2]) and *r = atan2(v[1], v[0]) in degrees, *r raised by 360
when below zero: *r in [0, 360], *d in [-90, 90].  v is not normalised.
The outputs must not lie inside v (*d is stored before v[0], v[1] are
read).""",
    "project_to_unit_vector": """\
Projected unit vector of the offsets *y, *z in arcseconds: v[1], v[2] are
the offsets in radians, v[0] = sqrt((1 - v[1]^2) - v[2]^2); not cleaned.""",
    "unit_vector_to_project": """\
y = v[1] and *z = v[2] converted from radians to arcseconds; v[0] is
ignored.  The outputs must not lie inside v.""",
    "angles_to_matrix": """\
a = Rz(*r1) Rx(*r2) Rz(*r3), a 3-1-3 sequence of angles in degrees, where
Rz(t) has rows (cos t, -sin t, 0), (sin t, cos t, 0), (0, 0, 1) and Rx(t)
rows (1, 0, 0), (0, cos t, -sin t), (0, sin t, cos t); not cleaned.""",
    "quaternion_to_matrix": """\
The attitude matrix of the quaternion q, cleaned:
  a = (q4^2 - |q|^2) I + 2 q q^T - 2 q4 [q x],
with q = (quat[0], quat[1], quat[2]) and q4 = +sqrt(1 - |q|^2); quat[3] is
never read.  Exceptions: when quat[0] > 1.0 only a[0][0] is written, with
the fill mark 999.0, and the other eight elements keep what they held; a
vector part longer than one gives NaN elements.""",
    "copy_quaternion": """\
Copies all four components of q_in into q_out, in index order.""",
    "ephemeris": """\
The observatory's position (metres) and velocity (metres per second) at
the Modified Julian Date mjd_time, in the frame of the elements, from a
secularly perturbed Keplerian orbit: the mean anomaly grows quadratically,
the node and perigee drift linearly, and the true anomaly is the series
  nu = M + two_x_ecc sin M + ecc_sqd_x_fh sin M cos M
         + ecc_cbd_x_ft sin M (cos^2 M - sin^2 M).
The stored series coefficients, inclination sine and cosine are used as
they are.  Nothing is validated: 1 + e cos nu = 0 gives infinities.
kesh_pos and kesh_vel must be distinct and must not overlap *ephemeris.""",
    "triad_to_matrix": """\
m = the matrix with rows x, y, z, cleaned.  m must not overlap the inputs.""",
    "transformation_matrix": """\
The frame whose third axis is z (normalised) and whose first axis lies in
the half-plane towards zx: rows (y x z, y, z) with y = z x zx normalised.
zx parallel to z gives zero first and second rows.""",
    "get_matrix_from_offset": """\
The frame whose first axis is x (used as passed) and whose second axis,
(-x[1], x[0], 0) normalised, has no third component; the third is x cross
the second.  x along the third axis gives zero second and third rows.  m
must not overlap x.""",
    "get_matrix_to_center": """\
The frame whose first axis c bisects v1 and v2 (v1 + v2 normalised), whose
third axis e is their normal (v1 x v2 normalised), and whose second is
e x c.  Parallel inputs give a zero third row; v2 = -v1 a zero first row.""",
    "get_matrix_from_2_points": """\
The rotation about p x r through the angle between the unit vectors p and
r, so that m p = r.  Exceptions: m is the identity for parallel or
opposite directions, that is when |p x r| < 1e-16; since the squared
length |p x r|^2 carries the dot clamp, this holds for every |p x r| below
1e-15.  Neither input is normalised.""",
    "rotate_vector_about_axis": """\
r = p rotated about the axis a by the angle t whose sine is |a|:
  r = p cos t + (a x p) + a (a . p)(1 - cos t) / |a|^2, cleaned,
with cos t = +sqrt(1 - |a|^2), so t lies in [0, 90] degrees.
Exceptions: when |a|^2 < 1e-20, r is an exact, uncleaned copy of p; when
|a|^2 > 1, cos t is taken as 0 and the result is no longer a unit vector.
r may be the same record as p or a.""",
    "ra_dec_from_matrix": """\
Right ascension *r in [0, 360] and declination *d in [-90, 90], degrees,
of the first axis of a (a^T (1, 0, 0), cleaned).""",
    "v3_pos_angle_from_north": """\
Position angle *pa of the third axis of a from celestial north, degrees in
[0, 360]: atan2(-n[1], n[2]) for the pole n = a (0, 0, 1), cleaned, raised
by 360 when below zero.  0 when the pole lies along the third axis, 90
when it lies along the negative second axis.  Particulars: exactly 360.0
when the tiny negative angle rounds up, and -0.0 for a pole exactly along
the third axis (for example the identity matrix).""",
    "separation_angle": """\
Returns the angle in radians between the unit vectors p1 and p2, the arc
cosine of their (clamped) dot product.  A dot product that rounds beyond
+-1 is taken as +-1, so a unit vector and itself give 0.0 rather than NaN.
Resolution near zero is about 1.5e-8 radians.""",
    "set_fill_vector": """\
Sets all three components of v to the fill value 999.0.""",
    "is_valid_vector": """\
Returns 0 when v is a fill vector (v[1] > 998.0 or v[2] > 998.0), else 1.
Component 0 is never tested; NaN components count as valid.""",
    "calc_net_vel": """\
net_vel = kesh_vel - (sun_vel + 0.012150668286755772 moon_vel), where the
factor is the Moon's share of the Earth-Moon mass.  With the Sun's
velocity relative to the Earth-Moon barycentre and the Moon's relative to
the Earth, this is the observer's velocity relative to the Sun.  Not
cleaned; net_vel may be the same record as any input.""",
    "full_velocity_aberration": """\
c = the unit direction p aberrated by the velocity v: p turned towards v
about p x v by the angle whose sine is |v| sin(theta) / c0, for the speed
of light c0 and the angle theta between p and v.  Exceptions: p parallel
to v, or v = 0, gives c = p exactly (uncleaned).  c may be the same record
as p or v.""",
    "remove_diff_vel_aberr": """\
p = d with the differential aberration between d and the reference r
removed, in projected form: for i = 1, 2
  p[i] = (((d[i] + d[i]) - d_ab[i]) + r_ab[i]) - r[i],
with d_ab, r_ab the aberrated d and r, and p[0] completing the unit vector;
cleaned.  p may be the same record as d, r or v.""",
    "remove_vel_aberr_matrix": """\
c2s_corr = c2s turned by the aberration of its first axis: the first row
becomes the aberrated first row, the other rows turn with it about the
same axis.  c2s_corr may be the same record as c2s.""",
    "cheby": """\
The unit direction and the velocity (metres per second) of the body named
by the NUL-terminated string target at the Modified Julian Date mjd_time,
in the frame and relative to the origin of the moving-target component's
ephemeris.  Returns 0 on success and 1 when the component reports an
error, in which case position and velocity are not written.

Particulars: every call converts the date to seconds since MJD 44239.0,
then calls mt_cheby_set_pemo_conn with the address of the adapter's
connection selector (initially 3) and mt_eval_db_cheby with the target,
the address of the adapter's request flag (initially 1), the time, a
six-double state (position in any unit, velocity in km/s) and an error
status.  The two ints persist for the life of the loaded library and are
never written by the adapter, so a value the component stores in them is
seen on later calls.  Nothing is cached.

Exceptions: when the host provides neither component function (they are
weak references) the call returns 1 and writes nothing.  A zero position
from the component stays zero.  Concurrent calls are safe only when the
component is safe for concurrent use on the shared ints.""",
}
