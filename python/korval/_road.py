"""korval-point's road from Python: the correction of arrays, of astropy
Times and Quantities, of tables read by korval-point's reader, and of
files, through korval::point's reader, road and driver."""
import collections
import contextlib
import operator
import os
import tempfile
import warnings

import numpy as np

from . import _korval, mt
from ._host import TIME_SCALES, InputError, OrbitRecord

_MJD_OF_JD = 2400000.5

Corrected = collections.namedtuple("Corrected", "ra dec pa correction_arcsec")
Corrected.__doc__ = ("The corrected pointings: ra, dec of the first axis in [0, 360] and [-90, 90], pa of the "
                     "third axis from north in [0, 360], degrees, and the angle by which the first axis moved, "
                     "arcseconds; float64 arrays of the rows' shape.")


class OrbitEphemeris:
    """The observatory's orbit as an ephemeris message of states (CCSDS OEM,
    keyword = value text), read as korval-point reads `--orbit`: its
    segments interpolated, each on its own time line."""

    def __init__(self, orbit):
        if not isinstance(orbit, _korval.Orbit) or not orbit.is_ephemeris:
            raise TypeError("OrbitEphemeris is made by OrbitEphemeris.from_oem(path)")
        self._orbit = orbit

    @classmethod
    def from_oem(cls, path):
        """The ephemeris message in the file at path.  Raises InputError
        naming the file and line; a file that is an orbit record is refused."""
        orbit = _korval.load_orbit(_path(path))
        if not orbit.is_ephemeris:
            raise InputError(f"{os.fspath(path)}: an orbit record, not an orbit ephemeris message "
                             "(OrbitRecord.from_toml reads it)")
        return cls(orbit)

    @property
    def path(self):
        return self._orbit.path

    def state(self, times, time_scale="tdb"):
        """The observatory's position (m) and velocity (m/s), Earth-centred
        in the ICRF axes, each (N, 3), at times as korval.correct takes them
        (MJDs in time_scale, a pair (day, fraction), or an astropy Time),
        interpolated as korval-point interpolates them for a row.  Raises
        InputError naming the row for a time outside every usable span."""
        day, fraction, scale = _times(times, time_scale)
        return _raised(_korval.orbit_state(self._orbit, day, fraction, scale))

    def __repr__(self):
        return f"OrbitEphemeris.from_oem({self.path!r})"


class Pointings:
    """Rows of pointings as korval-point reads them (read_pointings): each
    row's time in two parts, its attitude, and the columns that no role
    uses; `source` names the input, `hdu` its table (as astropy counts,
    None for a CSV).  korval.correct(pointings, orbit=...) corrects them whole, with
    the bits korval-point writes for the same file."""

    def __init__(self, fields):
        self._fields = fields
        self.source = fields["source"]
        self.hdu = fields["hdu"] if fields["hdu"] >= 0 else None

    def __len__(self):
        return len(self._fields["day"])

    @property
    def times(self):
        """(day, fraction, scale): the two-part MJD day + fraction of each
        row in the scale named ('TDB', 'TT', 'TAI' or 'UTC'; for UTC, a day
        that ends in a leap second has 86401 s, as in ERFA).  A CSV whose
        ISO times end in Z, read without a time_scale, is UTC; where only
        some do, scale is an array of each row's scale."""
        f = self._fields
        utc = f["utc"]
        if not utc.any():
            scale = f["scale"]
        elif utc.all():
            scale = "UTC"
        else:
            scale = np.where(utc, "UTC", f["scale"])
        return f["day"], f["fraction"], scale

    @property
    def attitude(self):
        """The (N, 3, 3) attitude matrices, each as korval-point builds it
        from the row's ra, dec, pa or quaternion."""
        f = self._fields
        return _korval.attitude_matrices(f["values"], f["form"], f["source"], f["hdu"], f["extname"],
                                         f["lines"])

    @property
    def kept(self):
        """The columns no role uses, by their names in the input.  Of a
        FITS table: each column's values as stored, TSCAL and TZERO applied
        (unsigned integers by their TZERO), TNULL values masked, a vector
        column (N, repeat); variable-length columns are left out.  Of a
        CSV: int64 arrays where every field is an integer, float64 where
        every field is a number, else arrays of str."""
        f = self._fields
        if f["hdu"] < 0:
            fields = [text[1:].split(",") for text in f["kept"]]
            return {c["name"]: _csv_column([row[k] for row in fields]) for k, c in enumerate(f["kept_columns"])}
        rows = np.frombuffer(f["kept_bytes"], dtype=np.uint8).reshape(len(self), f["row_bytes"])
        return {c["name"]: _fits_column(rows, c) for c in f["kept_columns"] if c["type"] not in "PQ"}

    def to_table(self):
        """An astropy Table: the time as an astropy Time in its scale, the
        attitude as the input gave it (ra, dec, pa in degrees, or q1...),
        then the kept columns (but an ISO time's text, which is the time)."""
        from astropy import units
        from astropy.table import Table
        from astropy.time import Time

        day, fraction, scale = self.times
        table = Table()
        if isinstance(scale, str):
            table["time"] = Time(day, fraction, format="mjd", scale=scale.lower())
        else:  # rows in two scales: each as its own, then all in UTC
            times = [Time(d, f, format="mjd", scale=s.lower()).utc for d, f, s in zip(day, fraction, scale)]
            table["time"] = Time(times)
        form = self._fields["form"]
        values = self._fields["values"]
        if form == _korval.AttitudeForm.ra_dec_pa:
            for k, name in enumerate(("ra", "dec", "pa")):
                table[name] = values[:, k] * units.deg
        else:
            for k in range(values.shape[1]):
                table[f"q{k + 1}"] = values[:, k]
        for name, column in self.kept.items():
            if name not in table.colnames:  # an ISO time column, kept as written, is the table's time
                table[name] = column
        return table

    def __repr__(self):
        return f"<Pointings of {self.source}: {len(self)} rows in {self._fields['scale']}>"


# The numpy type of each FITS column letter but A, X, P and Q: big-endian.
_FITS_TYPES = {"L": "S1", "B": "u1", "I": ">i2", "J": ">i4", "K": ">i8", "E": ">f4", "D": ">f8", "C": ">c8",
               "M": ">c16"}
# TZERO of an unsigned integer column of each letter (B: a signed byte).
_UNSIGNED = {"B": (-128, np.int8), "I": (2**15, np.uint16), "J": (2**31, np.uint32), "K": (2**63, np.uint64)}


def _fits_column(rows, c):
    """A kept FITS column from the rows' bytes, as astropy reads it."""
    repeat, offset = c["repeat"], c["offset"]
    if c["type"] == "A":
        raw = np.ascontiguousarray(rows[:, offset:offset + repeat]).view(f"S{repeat}")[:, 0]
        return np.char.rstrip(np.char.decode(raw, "ascii", "replace"), "\0 ")
    if c["type"] == "X":
        bits = np.unpackbits(rows[:, offset:offset + (repeat + 7) // 8], axis=1)[:, :repeat].astype(bool)
        return bits[:, 0] if repeat == 1 else bits
    dtype = np.dtype(_FITS_TYPES[c["type"]])
    raw = np.ascontiguousarray(rows[:, offset:offset + repeat * dtype.itemsize]).view(dtype)
    raw = raw[:, 0] if repeat == 1 else raw
    if c["type"] == "L":
        return raw == b"T"
    unsigned = _UNSIGNED.get(c["type"])
    if c["scale"] == 1.0 and unsigned is not None and c["zero"] == unsigned[0]:
        if c["type"] == "K":
            values = raw.astype(np.int64).view(np.uint64) ^ np.uint64(2**63)
        else:
            values = (raw.astype(np.int64) + unsigned[0]).astype(unsigned[1])
    elif c["scale"] != 1.0 or c["zero"] != 0.0:
        values = raw * c["scale"] + c["zero"]
    else:
        values = raw.astype(dtype.newbyteorder("="))
    if c["null"] is not None:
        return np.ma.masked_where(raw == c["null"], values)
    return values


def _csv_column(values):
    for kind in (int, float):
        try:
            return np.array([kind(v) for v in values], dtype=np.dtype(kind))
        except (ValueError, OverflowError):
            pass
    return np.array(values, dtype=str)


def read_pointings(path, *, hdu=None, columns=None, time_scale=None):
    """The pointings in the file at path, read by korval-point's reader: a
    FITS binary table (gzip too) or a CSV, told apart by their first bytes.
    hdu is `--hdu`: the table by its number as astropy counts HDUs (0 the
    primary) or by its EXTNAME (None: the first binary table that has the
    time and attitude columns).  columns maps roles (time, mjd, ra, dec, pa, quaternion, q1, q2, q3) to
    column names, as `--column ROLE=NAME`; time_scale is `--time-scale`
    (default: FITS TIMESYS, else a Z time's UTC, else TDB).  Returns a
    Pointings.  Raises InputError naming the file and line or HDU and row."""
    return Pointings(_korval.read_pointings(_path(path), _columns(columns), _hdu(hdu), time_scale))


def correct(times, attitude=None, *, ra=None, dec=None, pa=None, quaternion=None, orbit, time_scale="tdb",
            threads=None):
    """Corrects N pointings for velocity aberration, row for row the bits
    `korval-point correct` writes for the same rows in that scale with that
    orbit: the observatory's velocity from the orbit, the Sun's and the
    Moon's from the moving-target component (KORVAL_cheby, at TDB), the net
    velocity (KORVAL_calc_net_vel), the attitude turned by the aberration of
    its first axis (KORVAL_remove_vel_aberr_matrix) and read out.

    times: (N,) MJDs in time_scale ('tdb', 'tt', 'tai' or 'utc'); a pair
    (day, fraction) of (N,) arrays, the two-part MJD; an astropy Time in
    one of those scales (its own scale wins over time_scale, and korval's
    time stage, not astropy's, converts it); or a Pointings from
    read_pointings, whole, with its own attitude.

    The attitude: (N, 3, 3) matrices; or ra, dec, pa (N,) each, degrees or
    astropy angle Quantities, built as attitude_from_ra_dec_pa builds them;
    or quaternion (N, 4), scalar last, normalised and its sign made so that
    the scalar part is non-negative (a norm off 1 by more than 1e-6 is
    refused).

    orbit: an OrbitRecord, an OrbitEphemeris, 21 doubles, or the path of
    either kind of file.  threads: the rows go through korval-point's
    driver on that many threads, 1 to 1024 (None: one per processor); the
    bits do not change.  The GIL is released throughout.

    Returns Corrected(ra, dec, pa, correction_arcsec), (N,) arrays.  Raises
    InputError for the first bad row (its index in `row`): a time or
    attitude that is not finite, a time outside the ephemeris or the
    orbit's span, dec not strictly between -90 and 90, a quaternion that is
    not a unit one.  Warns (RuntimeWarning) once for UTC dates past ERFA's
    leap-second table."""
    count = _threads(threads)
    road_orbit = _road_orbit(orbit)
    attitude_given = [a is not None for a in (attitude, ra, dec, pa, quaternion)]
    if isinstance(times, Pointings):
        if any(attitude_given):
            raise TypeError("correct() takes a Pointings with its own attitude")
        f = times._fields
        out, bad, message, notes = _korval.correct(f["day"], f["fraction"], f["values"], f["form"], f["scale"],
                                                   road_orbit, count, False, f["source"], f["hdu"], f["extname"],
                                                   f["lines"], f["utc"])
    else:
        day, fraction, scale = _times(times, time_scale)
        form, values = _attitude(len(day), attitude, ra, dec, pa, quaternion)
        out, bad, message, notes = _korval.correct(day, fraction, values, form, scale, road_orbit, count, False,
                                                   "", -1, "", None, None)
    if bad >= 0:
        _raise_row(message, bad)
    _warn(notes, count)
    return Corrected(*(np.ascontiguousarray(out[:, k]) for k in range(4)))


def correct_file(input, output, orbit, *, hdu=None, columns=None, time_scale=None, quaternion_out=False,
                 output_format=None, threads=None, ephemeris=None):
    """`korval-point correct --input input --output output --orbit orbit`
    with its options as keywords: the same bytes.  hdu: `--hdu`; columns:
    {role: name}, `--column ROLE=NAME`; time_scale: `--time-scale`;
    quaternion_out: `--quaternion-out`; output_format 'csv' or 'fits'
    (None: FITS for a name ending in .fits, .fit or .fts); threads:
    `--threads` (None: one per processor); ephemeris: `--ephemeris`, the
    database of the Sun and the Moon for this run (the default one is
    attached again after it).  orbit is a path, as `--orbit`.

    The output is written atomically: to a temporary file beside it,
    renamed over it once whole (its mode kept); on any error the temporary
    file is removed and the output left as it was.  An output that is the
    input, the orbit or the ephemeris is refused.  Raises InputError naming
    the file and line or HDU and row, or WriteError."""
    count = _threads(threads)
    input_path, output_path, orbit_path = _path(input), _path(output), _path(orbit)
    if output_format not in (None, "csv", "fits"):
        raise ValueError(f"correct_file: output_format is 'csv', 'fits' or None, not {output_format!r}")
    fits = output_format == "fits" or (output_format is None and _korval.fits_output_name(output_path))
    with _ephemeris(ephemeris):
        for role, path in (("input", input_path), ("orbit", orbit_path), ("ephemeris", mt.path())):
            if path is not None and _same_file(output_path, path):
                raise InputError(f"{output_path}: is the same file as the {role} '{path}'")
        road_orbit = _korval.load_orbit(orbit_path)
        with _atomic_output(output_path) as (fd, temporary):
            notes = _korval.correct_file(input_path, fd, temporary, output_path, road_orbit, _columns(columns),
                                         _hdu(hdu), time_scale, fits, bool(quaternion_out), count)
    _warn(notes, count)


def convert_time(day, fraction, from_scale, to_scale):
    """The two-part MJDs day + fraction in from_scale ('tdb', 'tt', 'tai'
    or 'utc'), (N,) arrays, as (day, fraction) in to_scale: korval-point's
    conversion, through TAI (UTC by ERFA's leap-second table, both ways),
    TT = TAI + 32.184 s and TDB - TT at the geocentre (eraDtdb's series,
    from the time stage's shared table).  A UTC day that ends in a leap
    second has 86401 s and its fraction runs over them, as in ERFA; a
    result in TT, TAI or TDB has its day's start as its day.  Raises
    InputError naming the row for a time the stage cannot convert; warns
    (RuntimeWarning) once for UTC dates past ERFA's leap-second table."""
    days = _float_rows("day", _plain(day, "day", "d"))
    fractions = _float_rows("fraction", _plain(fraction, "fraction", "d"), len(days))
    new_day, new_fraction, dubious, *bad = _korval.convert_time(days, fractions, _scale(from_scale, "from_scale"),
                                                                _scale(to_scale, "to_scale"))
    _raised((None, *bad))
    _warn({"dubious": f"row {dubious}" if dubious >= 0 else "", "far": "", "threads": 0}, 1)
    return new_day, new_fraction


# --- arguments -----------------------------------------------------------------

def _text(text, what):
    """text, refused when it holds a NUL, which would end it in C++."""
    if "\0" in text:
        raise ValueError(f"{text!r}: {what} holds a NUL")
    return text


def _path(path):
    text = os.fspath(path)
    return _text(os.fsdecode(text) if isinstance(text, bytes) else text, "the path")


def _hdu(hdu):
    """hdu as `--hdu` takes it: a number as astropy counts HDUs, or an
    EXTNAME; "" for the first table with the columns."""
    if hdu is None:
        return ""
    if isinstance(hdu, bool) or not isinstance(hdu, (int, np.integer, str)):
        raise TypeError(f"hdu is a number or an EXTNAME, not {hdu!r}")
    return _text(str(hdu), "the hdu")


def _columns(columns):
    if columns is None:
        return []
    if not isinstance(columns, dict):
        raise TypeError("columns is a dict {role: column name}")
    return [(_text(str(role), "a role"), _text(str(name), f"the column of {role}")) for role, name in columns.items()]


def _threads(threads):
    if threads is None:
        return min(_korval.default_threads(), _korval.max_threads)
    wrong = f"threads must be an integer from 1 to {_korval.max_threads}, not {threads!r}"
    if isinstance(threads, bool):
        raise ValueError(wrong)
    try:
        count = operator.index(threads)
    except TypeError:
        raise ValueError(wrong) from None
    if not 1 <= count <= _korval.max_threads:
        raise ValueError(wrong)
    return count


def _road_orbit(orbit):
    if isinstance(orbit, OrbitEphemeris):
        return orbit._orbit
    if isinstance(orbit, OrbitRecord):
        return _korval.record_orbit(orbit.as_array().tolist(), orbit.time_scale)
    if isinstance(orbit, (str, bytes, os.PathLike)):
        return _korval.load_orbit(_path(orbit))
    return _korval.record_orbit(OrbitRecord.from_array(orbit).as_array().tolist(), "tdb")


def _scale(name, what):
    scale = str(name).lower()
    if scale not in TIME_SCALES:
        raise ValueError(f"{what} {name!r} is not one of {', '.join(TIME_SCALES)}")
    return scale


def _exact_parts(day, fraction):
    """day + fraction as one double where that is exact, so that a time
    that is a double MJD is given to the time stage as korval-point reads
    it from a number; else the two parts as they are."""
    total = day + fraction
    back = total - day
    exact = ((day - (total - back)) + (fraction - back)) == 0.0
    return np.where(exact, total, day), np.where(exact, 0.0, fraction)


def _times(times, time_scale):
    """(day, fraction, scale) of times as correct takes them."""
    if hasattr(times, "jd1") and hasattr(times, "jd2") and hasattr(times, "scale"):
        # An astropy Time holds its own scale's two-part JD (for UTC, ERFA's
        # quasi-JD); no conversion of astropy's is asked for.
        scale = _scale(times.scale, "the Time's scale")
        jd1 = np.ascontiguousarray(np.ravel(times.jd1), dtype=np.float64)
        jd2 = np.ascontiguousarray(np.ravel(times.jd2), dtype=np.float64)
        day, fraction = _exact_parts(jd1 - _MJD_OF_JD, jd2)
        return day, fraction, scale
    scale = _scale(time_scale, "time_scale")
    if isinstance(times, tuple) and len(times) == 2 and all(np.ndim(p) == 1 for p in times):
        day, fraction = (_float_rows("times", _plain(p, "times", "d")) for p in times)
        if day.shape != fraction.shape:
            raise ValueError(f"correct: the day {day.shape} and fraction {fraction.shape} differ in shape")
        return day, fraction, scale
    day = _float_rows("times", _plain(times, "times", "d"))
    return day, np.zeros_like(day), scale


def _plain(value, name, unit):
    """value without astropy units: a Quantity converted to unit (degrees
    'deg' or days 'd'), one of another kind refused naming the argument."""
    if hasattr(value, "unit") and hasattr(value, "to_value"):
        from astropy import units

        target = units.Unit(unit)
        if not value.unit.is_equivalent(target):
            kind = "an angle" if unit == "deg" else "a time"
            raise ValueError(f"correct: {name} is a Quantity in {value.unit}, not {kind}")
        return value.to_value(target)
    return value


def _float_rows(name, value, n=None):
    x = np.ascontiguousarray(value, dtype=np.float64)
    if x.ndim != 1 or (n is not None and x.shape[0] != n):
        raise ValueError(f"correct: {name} must be one value per row, shape ({n if n is not None else 'N'},), "
                         f"not {x.shape}")
    return x


def _attitude(n, attitude, ra, dec, pa, quaternion):
    """(form, values) of the attitude given in one of its forms."""
    angles = (ra, dec, pa)
    given = [attitude is not None, any(a is not None for a in angles), quaternion is not None]
    if sum(given) != 1:
        raise TypeError("correct() takes one attitude: attitude, ra, dec and pa, or quaternion")
    if attitude is not None:
        matrices = np.ascontiguousarray(attitude, dtype=np.float64)
        if matrices.shape != (n, 3, 3):
            raise ValueError(f"correct: attitude must have the shape ({n}, 3, 3), not {matrices.shape}")
        return _korval.AttitudeForm.matrix, matrices.reshape(n, 9)
    if quaternion is not None:
        q = np.ascontiguousarray(quaternion, dtype=np.float64)
        if q.shape != (n, 4):
            raise ValueError(f"correct: quaternion must have the shape ({n}, 4), not {q.shape}")
        return _korval.AttitudeForm.quaternion, q
    if any(a is None for a in angles):
        raise TypeError("correct() takes either attitude or all of ra, dec and pa")
    columns = [_float_rows(name, _plain(a, name, "deg"), n) for name, a in zip(("ra", "dec", "pa"), angles)]
    return _korval.AttitudeForm.ra_dec_pa, np.stack(columns, axis=1)


def _warn(notes, threads):
    """A RuntimeWarning for each thing a run told of, as korval-point warns."""
    said = []
    if notes["dubious"]:
        said.append(f"{notes['dubious']}: the UTC date lies outside ERFA's leap-second table (before 1960 or past "
                    "its end); TAI - UTC is extrapolated")
    if notes["far"]:
        said.append(f"{notes['far']}: the time lies more than {_korval.record_days_from_epoch:g} days from the epoch "
                    "of the orbit record, where its mean elements may not hold")
    if notes["threads"]:
        said.append(f"only {notes['threads']} of the {threads} threads asked for could start; the rows are corrected "
                    "on those")
    for text in said:
        warnings.warn(text, RuntimeWarning, stacklevel=3)


def _raise_row(message, row):
    error = InputError(message)
    error.row = row
    raise error


def _raised(result):
    """A kernel's result, or its bad row raised as InputError."""
    *values, bad, message = result
    if bad >= 0:
        _raise_row(message, bad)
    return tuple(values)


# --- files ---------------------------------------------------------------------

def _same_file(a, b):
    try:
        return os.path.samefile(a, b)
    except OSError:
        return False


@contextlib.contextmanager
def _ephemeris(path):
    """The database at path attached as the default ephemeris meanwhile."""
    if path is None:
        yield
        return
    previous = mt.path()
    mt.attach(mt.DEFAULT_SELECTOR, _path(path))
    try:
        yield
    finally:
        mt.attach(mt.DEFAULT_SELECTOR, previous)


@contextlib.contextmanager
def _atomic_output(path):
    """(fd, temporary path) of a new file beside path, renamed over path
    when the block ends without an error (a symbolic link's target is
    replaced, its mode kept), else removed.  A device or a pipe is written
    as it goes."""
    target = os.path.realpath(path)
    if os.path.isdir(target):
        raise InputError(f"{path}: is a directory")
    if os.path.exists(target) and not os.path.isfile(target):
        fd = os.open(target, os.O_WRONLY)
        try:
            yield fd, ""
        finally:
            os.close(fd)
        return
    folder, name = os.path.split(target)
    fd, temporary = tempfile.mkstemp(prefix=f".{name}.", dir=folder or ".")
    try:
        yield fd, temporary
        if os.path.exists(target):
            os.chmod(temporary, os.stat(target).st_mode & 0o7777)
        else:
            mask = os.umask(0)
            os.umask(mask)
            os.chmod(temporary, 0o666 & ~mask)
        os.fsync(fd)
        os.close(fd)
        fd = -1
        os.replace(temporary, target)
    except BaseException:
        if fd >= 0:
            os.close(fd)
        with contextlib.suppress(FileNotFoundError):
            os.unlink(temporary)
        raise
