"""korval-point's parts: the orbit record and the attitude builder."""
import math
import numbers
import os

import numpy as np

from . import _korval
from ._operations import bind_arguments, broadcast_records, shaped

InputError = _korval.InputError
InputError.__doc__ = ("Bad input: an orbit record file, elements or a row of a correction.  The message names "
                      "the source and the line or row; `row` is the row's index for a correction, else None.")
InputError.__module__ = "korval"
InputError.row = None

WriteError = _korval.WriteError
WriteError.__doc__ = "An output that cannot be written: the message names the output."
WriteError.__module__ = "korval"

FIELD_NAMES = tuple(_korval.orbit_field_names)
TIME_SCALES = ("tdb", "tt", "tai", "utc")
EARTH_GM = _korval.earth_gm()


class OrbitRecord:
    """The observatory's mean orbital elements, their rates and precomputed
    coefficients: the 21 fields of KORVAL_ORBIT_MODEL by their C names, in
    the layout's order.  Angles in radians, rates per second, lengths in
    metres, speeds in metres per second, epoch_time a Modified Julian Date.
    Fields ecc_cbd_x_t, rt_node_rev, time_effect, sdma3sq and keshhorb are
    carried and never read by korval.  time_scale ('tdb', 'tt', 'tai' or
    'utc', keyword only) is the scale of epoch_time and of the times the
    record is evaluated at: korval.correct takes each row's instant into it
    first, as korval-point does."""

    __slots__ = FIELD_NAMES + ("time_scale",)

    def __init__(self, *values, time_scale="tdb", **fields):
        for name, value in zip(FIELD_NAMES, bind_arguments("OrbitRecord", FIELD_NAMES, values, fields)):
            setattr(self, name, value)
        self.time_scale = time_scale

    def __setattr__(self, name, value):
        """A field takes a finite real number, stored as a float; anything
        else is refused here, naming the field (TypeError for what is not a
        real number, ValueError for infinities and NaN)."""
        if name == "time_scale":
            scale = str(value).lower() if isinstance(value, str) else None
            if scale not in TIME_SCALES:
                raise ValueError(f"OrbitRecord.time_scale is one of {', '.join(TIME_SCALES)}, not {value!r}")
            value = scale
        elif name in FIELD_NAMES:
            if isinstance(value, (bool, np.bool_)) or not isinstance(value, numbers.Real):
                raise TypeError(f"OrbitRecord.{name} must be a finite real number, not {value!r}")
            value = float(value)
            if not math.isfinite(value):
                raise ValueError(f"OrbitRecord.{name} must be a finite real number, not {value!r}")
        object.__setattr__(self, name, value)

    @classmethod
    def from_array(cls, fields, time_scale="tdb"):
        """The record of 21 doubles in the layout's order."""
        values = np.asarray(fields, dtype=np.float64)
        if values.shape != (len(FIELD_NAMES),):
            raise ValueError(f"an orbit record is 21 doubles, not an array of shape {values.shape}")
        return cls(*values.tolist(), time_scale=time_scale)

    @classmethod
    def from_toml(cls, path):
        """The record in the TOML file at path, read as korval-point reads it:
        each of the 21 fields exactly once, as a finite number, and the
        optional time_scale.  Raises InputError naming the file, the line and
        the field."""
        fields, scale = _korval.load_orbit_record(os.fspath(path))
        return cls(*fields, time_scale=scale)

    @classmethod
    def from_toml_text(cls, text, source="<text>"):
        """The record in TOML text, naming source in messages."""
        fields, scale = _korval.parse_orbit_record(text, source)
        return cls(*fields, time_scale=scale)

    def to_toml(self, header=""):
        """The TOML text korval-point writes: the lines of header as a comment
        block, time_scale unless it is 'tdb' (a record without the key is
        TDB), then the 21 fields with their meanings and units, each written
        with the fewest digits that read back as the same double.  Raises
        InputError for a field that is not finite, which from_toml would
        refuse."""
        return _korval.format_orbit_record(self.as_array().tolist(), header, self.time_scale)

    @classmethod
    def from_elements(cls, semi_major_axis, eccentricity, inclination, raan, arg_perigee, mean_anomaly, epoch,
                      *, j2=False, mean_motion_rate=0.0, gm=EARTH_GM, allow_eccentric=False, time_scale="tdb"):
        """The record of classical elements, as `korval-point orbit-record`
        derives it: a in metres, e in [0, 1), the inclination, the right
        ascension of the ascending node, the argument of perigee and the mean
        anomaly at the epoch in degrees, the epoch as an MJD; j2 adds the
        first-order secular drifts of the Earth's J2; mean_motion_rate is
        d^2M/dt^2 in rad/s^2; gm in m^3/s^2; time_scale the scale of the
        epoch and of the record's times.  Raises InputError for elements
        out of range, and for an orbit whose true-anomaly series is off by
        more than 1 mas of aberration unless allow_eccentric."""
        return cls(*_korval.orbit_record_from_degrees(float(semi_major_axis), float(eccentricity),
                                                      float(inclination), float(raan), float(arg_perigee),
                                                      float(mean_anomaly), float(epoch), bool(j2),
                                                      float(mean_motion_rate), float(gm), bool(allow_eccentric)),
                   time_scale=time_scale)

    def as_array(self):
        """The 21 fields as a float64 array in the layout's order."""
        return np.array([getattr(self, n) for n in FIELD_NAMES], dtype=np.float64)

    def __array__(self, dtype=None):
        return self.as_array() if dtype is None else self.as_array().astype(dtype)

    def __eq__(self, other):
        if not isinstance(other, OrbitRecord):
            return NotImplemented
        return self.as_array().tobytes() == other.as_array().tobytes() and self.time_scale == other.time_scale

    __hash__ = None

    def __repr__(self):
        fields = ", ".join(f"{n}={getattr(self, n)!r}" for n in FIELD_NAMES)
        return f"OrbitRecord({fields}, time_scale={self.time_scale!r})"


def attitude_from_ra_dec_pa(ra, dec, pa):
    """The attitude matrix (..., 3, 3) whose first row is the unit vector of
    (ra, dec) and whose third axis lies at the position angle pa from
    celestial north, through east, as korval-point builds it from a row
    mjd,ra,dec,pa: ra_dec_from_matrix and v3_pos_angle_from_north read the
    three angles back (to rounding, modulo 360).  Degrees, broadcast; dec
    must lie strictly between -90 and 90, where north is defined (the
    matrix is not checked).  Cleaned."""
    stacks, batch = broadcast_records("attitude_from_ra_dec_pa", "sss", ("ra", "dec", "pa"), (ra, dec, pa))
    return shaped(_korval.attitude_from_ra_dec_pa(*stacks), batch)
