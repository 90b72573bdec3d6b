"""A figure of the aberration correction: the angle by which the pointing
moved, and its shift in RA cos(Dec) and in Dec, in arcseconds over time.

    python3 -m korval.plot CORRECTED [--input POINTINGS] [--orbit ORBIT] [-o FIGURE.png]

reads a table that korval-point correct wrote (CSV or FITS) and writes a
PNG of FIGURE_WIDTH x FIGURE_HEIGHT pixels.  The shift is the corrected
angle minus the input's, so it needs the input's pointing: a FITS output
keeps the input's RA and DEC columns (or QPARAM) beside RA_CORR and
DEC_CORR; a CSV output holds only the corrected angles, so the input comes
from --input (the pointings that were corrected, CSV or FITS, row for row).
Without input angles the figure shows the correction alone and says so.

plot_correction(result, times, ...) draws the same from what korval.correct
returns."""
import argparse
import os
import sys
import tempfile
import warnings

import numpy as np

FIGURE_WIDTH = 1200
FIGURE_HEIGHT = 800
DPI = 100
ARCSEC_PER_DEGREE = 3600.0
# A curve of more points than this is drawn as its envelope: the lowest and
# the highest point of each of FIGURE_WIDTH slices of the rows in time.
ENVELOPE_ABOVE = 4 * FIGURE_WIDTH
# A span up to this many days is drawn in hours, a longer one in days.
HOURS_UP_TO_DAYS = 3.0


class TableError(ValueError):
    """A table the figure cannot be drawn from; the message names the file."""


def _mjd_and_scale(times, time_scale):
    """MJDs as float64 and the scale they are in: an astropy Time keeps its
    own scale, numbers are in time_scale."""
    if hasattr(times, "scale") and hasattr(times, "mjd"):
        return np.atleast_1d(np.asarray(times.mjd, dtype=np.float64)), times.scale
    return np.atleast_1d(np.asarray(times, dtype=np.float64)), time_scale


def _degrees(value):
    if value is None:
        return None
    if hasattr(value, "to_value"):
        value = value.to_value("deg")
    return np.atleast_1d(np.asarray(value, dtype=np.float64))


def shift_arcsec(ra, dec, ra_corrected, dec_corrected):
    """The corrected direction minus the input's, in arcseconds: the right
    ascension's difference (taken in (-180, 180]) times cos(Dec) of the
    input, and the declination's difference."""
    d_ra = np.remainder(ra_corrected - ra + 180.0, 360.0) - 180.0
    return (d_ra * np.cos(np.radians(dec)) * ARCSEC_PER_DEGREE,
            (dec_corrected - dec) * ARCSEC_PER_DEGREE)


def _drawn(x, y):
    """The points of the curve y(x) to draw: all of them, or for a long
    curve its envelope, which keeps every slice's extremes (and so the
    curve's own) at their times."""
    if x.size <= ENVELOPE_ABOVE:
        return x, y
    order = np.argsort(x, kind="stable")
    x, y = x[order], y[order]
    picks = []
    for part in np.array_split(np.arange(x.size), FIGURE_WIDTH):
        low, high = part[np.argmin(y[part])], part[np.argmax(y[part])]
        picks.extend(sorted({low, high}))
    return x[picks], y[picks]


def _iso_minutes(mjd, scale):
    """The MJD (ERFA's quasi-MJD in UTC) as its date and time, to the second
    rounded by ERFA, shown to the minute."""
    import erfa
    (year, month, day, (hour, minute, _, _)) = erfa.d2dtf(scale.upper(), 0, 2400000.5, float(mjd))
    return f"{year:04d}-{month:02d}-{day:02d} {hour:02d}:{minute:02d}"


def plot_correction(result, times, ax=None, *, ra=None, dec=None, time_scale="tdb", input_name=None,
                    orbit_name=None):
    """Draws the correction of N pointings over time and returns the figure.

    result: what korval.correct returns (its ra, dec and correction_arcsec,
    degrees and arcseconds, N each).  times: the rows' times, MJDs in
    time_scale or an astropy Time (its own scale wins).  ra, dec: the input
    pointing in degrees (or angle Quantities), for the shift of RA cos(Dec)
    and of Dec; without them only the correction is drawn.  ax: the Axes to
    draw on, else a new figure of FIGURE_WIDTH x FIGURE_HEIGHT pixels.
    input_name, orbit_name: named in the title with the span."""
    mjd, scale = _mjd_and_scale(times, time_scale)
    correction = np.atleast_1d(np.asarray(result.correction_arcsec, dtype=np.float64))
    if mjd.shape != correction.shape or mjd.size == 0:
        raise ValueError(f"plot_correction: {correction.size} corrections and {mjd.size} times; "
                         "one time per row and at least one row")
    if ax is None:
        from matplotlib.figure import Figure
        figure = Figure(figsize=(FIGURE_WIDTH / DPI, FIGURE_HEIGHT / DPI), dpi=DPI, layout="constrained")
        ax = figure.add_subplot()
    else:
        figure = ax.figure
    start = mjd.min()
    span = mjd.max() - start
    in_hours = span <= HOURS_UP_TO_DAYS
    x = (mjd - start) * (24.0 if in_hours else 1.0)
    ax.plot(*_drawn(x, correction), color="black", linewidth=1.6, label="correction (angle moved)")
    ra, dec = _degrees(ra), _degrees(dec)
    if ra is not None and dec is not None:
        d_ra, d_dec = shift_arcsec(ra, dec, np.asarray(result.ra, dtype=np.float64),
                                   np.asarray(result.dec, dtype=np.float64))
        ax.plot(*_drawn(x, d_ra), color="tab:blue", linewidth=1.0, label="shift of RA cos(Dec)")
        ax.plot(*_drawn(x, d_dec), color="tab:red", linewidth=1.0, label="shift of Dec")
    else:
        ax.plot([], [], " ", label="shift not drawn: the input's angles were not given")
    ax.axhline(0.0, color="grey", linewidth=0.5)
    ax.set_xlabel(f"{'hours' if in_hours else 'days'} from {_iso_minutes(start, scale)} {scale.upper()}")
    ax.set_ylabel("arcsec")
    ax.grid(True, linewidth=0.3)
    ax.legend(loc="best")
    span_text = f"{_iso_minutes(start, scale)} to {_iso_minutes(mjd.max(), scale)} {scale.upper()}"
    ax.set_title(f"Aberration correction of {input_name or 'the pointings'}, orbit {orbit_name or 'not named'}\n"
                 f"{mjd.size} rows, {span_text}")
    return figure


class _Table:
    """A corrected table as the figure needs it: times, the result's
    columns, and the input's angles where the table holds them."""

    def __init__(self, mjd, scale, ra, dec, correction, ra_in=None, dec_in=None):
        self.mjd, self.scale = mjd, scale
        self.ra, self.dec, self.correction_arcsec = ra, dec, correction
        self.ra_in, self.dec_in = ra_in, dec_in


def _is_fits(path):
    with open(path, "rb") as f:
        head = f.read(9)
    return head == b"SIMPLE  =" or head[:2] == b"\x1f\x8b"


def _quaternion_angles(q):
    """RA and Dec of the first axis of quaternions (N, 4), scalar last, or
    their vector parts (N, 3), as korval-point reads them."""
    import korval
    q = np.asarray(q, dtype=np.float64)
    if q.shape[1] == 3:
        q = np.column_stack([q, np.sqrt(np.maximum(0.0, 1.0 - np.einsum("ij,ij->i", q, q)))])
    q = q / np.linalg.norm(q, axis=1)[:, None]
    q = np.where(q[:, 3:4] < 0.0, -q, q)
    return korval.ra_dec_from_matrix(korval.quaternion_to_matrix(q))


def _angles_of(columns, names):
    """The input's (ra, dec) from columns (a mapping from lower-case names
    to arrays), from ra and dec or a quaternion, or None."""
    if "ra" in columns and "dec" in columns:
        return columns["ra"], columns["dec"]
    if names.get("quaternion") in columns:
        return _quaternion_angles(columns[names["quaternion"]])
    if all(f"q{k}" in columns for k in (1, 2, 3)):
        parts = [columns[f"q{k}"] for k in (1, 2, 3, 4) if f"q{k}" in columns]
        return _quaternion_angles(np.column_stack(parts))
    return None


def _fits_mjd(hdu, path):
    """The MJDs of a corrected FITS table's rows and their scale, read by
    korval's time stage as korval-point read them (TIMESYS TT when the
    header names none)."""
    from . import _korval

    header = hdu.header
    names = {n.lower(): n for n in hdu.columns.names}
    scale = _korval.time_scale_name(str(header.get("TIMESYS", "TT")).strip())
    if scale is None:
        raise TableError(f"{path}: HDU {hdu.name}: TIMESYS {header['TIMESYS']!r} is not a time scale korval reads")
    if "time" in names:
        def keyword(name, kind=float):
            return kind(header[name]) if name in header else None
        try:
            day, fraction = _korval.mission_times(keyword("MJDREFI"), keyword("MJDREFF"), keyword("MJDREF"),
                                                  keyword("TIMEZERO"), keyword("TIMEUNIT", str),
                                                  np.asarray(hdu.data[names["time"]], dtype=np.float64))
        except ValueError as e:
            raise TableError(f"{path}: HDU {hdu.name}: {e}") from None
        return day + fraction, scale.lower()
    if "mjd" in names:
        return np.asarray(hdu.data[names["mjd"]], dtype=np.float64), scale.lower()
    raise TableError(f"{path}: HDU {hdu.name}: no TIME or MJD column")


def _fits_columns(hdu):
    return {n.lower(): np.asarray(hdu.data[n], dtype=np.float64) for n in hdu.columns.names
            if hdu.data[n].dtype.kind in "fiu"}


def _read_fits(path, corrected):
    from astropy.io import fits
    with fits.open(path, memmap=False) as hdus:
        for hdu in hdus:
            if not isinstance(hdu, fits.BinTableHDU):
                continue
            names = {n.lower() for n in hdu.columns.names}
            if corrected and not {"ra_corr", "dec_corr", "aberr"} <= names:
                continue
            mjd, scale = _fits_mjd(hdu, path)
            columns = _fits_columns(hdu)
            angles = _angles_of(columns, {"quaternion": "qparam"})
            if not corrected:
                return mjd, scale, angles
            return _Table(mjd, scale, columns["ra_corr"], columns["dec_corr"], columns["aberr"],
                          *(angles or (None, None)))
    wanted = "with RA_CORR, DEC_CORR and ABERR" if corrected else ""
    raise TableError(f"{path}: no binary table {wanted}".rstrip())


def _content_line(f):
    """The next line that is neither blank nor a comment, "" at the end."""
    for line in iter(f.readline, ""):
        if line.strip() and not line.lstrip().startswith("#"):
            return line
    return ""


def _read_csv_columns(path):
    """The numeric columns of a CSV as korval-point reads and writes it
    (comments, blank lines, CRLF, a byte-order mark), by lower-case name;
    a column whose first value is not a number is a kept text column and
    left out."""
    with open(path, encoding="utf-8-sig", newline="") as f:
        header = [name.strip().lower() for name in _content_line(f).rstrip("\r\n").split(",")]
        if header == [""]:
            raise TableError(f"{path}: no header line")
        rows_start = f.tell()
        first = _content_line(f).rstrip("\r\n").split(",")
        numeric = []
        for k, value in enumerate(first[:len(header)]):
            try:
                float(value)
                numeric.append(k)
            except ValueError:
                continue
        if not numeric:
            return {}
        f.seek(rows_start)
        try:
            with warnings.catch_warnings():
                warnings.simplefilter("ignore", UserWarning)  # a table of no rows
                values = np.loadtxt(f, delimiter=",", comments="#", usecols=numeric, ndmin=2, dtype=np.float64)
        except ValueError as error:
            raise TableError(f"{path}: {error}") from None
    return {header[k]: values[:, j] for j, k in enumerate(numeric)}


def _read_csv(path):
    columns = _read_csv_columns(path)
    missing = [n for n in ("mjd", "ra", "dec", "correction_arcsec") if n not in columns]
    if missing:
        raise TableError(f"{path}: not a table korval-point correct wrote: no numeric column "
                         + ", ".join(repr(n) for n in missing))
    return _Table(columns["mjd"], "tdb", columns["ra"], columns["dec"], columns["correction_arcsec"])


def read_corrected(path):
    """The corrected table at path, CSV or FITS as korval-point writes them.
    A CSV's mjd is the row's TDB; a FITS table's time is in its TIMESYS."""
    return _read_fits(path, True) if _is_fits(path) else _read_csv(path)


def read_input_angles(path, rows):
    """The input pointing's (ra, dec) in degrees from the pointings file that
    was corrected: CSV columns ra, dec or q1, q2, q3 (q4), or a FITS table's
    RA, DEC or QPARAM."""
    if _is_fits(path):
        angles = _read_fits(path, False)[2]
    else:
        angles = _angles_of(_read_csv_columns(path), {})
    if angles is None:
        raise TableError(f"{path}: no ra and dec columns and no quaternion")
    if len(angles[0]) != rows:
        raise TableError(f"{path}: {len(angles[0])} rows, but the corrected table has {rows}")
    return angles


def default_figure_path(corrected):
    """CORRECTED with its extension (.csv, .fits, .fits.gz, ...) replaced by .png."""
    base = corrected[:-3] if corrected.endswith(".gz") else corrected
    return os.path.splitext(base)[0] + ".png"


def save_png(figure, path):
    """Writes the figure as a PNG at path through a temporary file in the
    same folder, renamed over path once complete, so a failure leaves no
    partial figure and an earlier one as it was."""
    from matplotlib.backends.backend_agg import FigureCanvasAgg
    folder = os.path.dirname(os.path.abspath(path))
    descriptor, temporary = tempfile.mkstemp(dir=folder, prefix=".korval-plot-", suffix=".png")
    try:
        with os.fdopen(descriptor, "wb") as f:
            FigureCanvasAgg(figure).print_png(f)
        mask = os.umask(0)
        os.umask(mask)
        os.chmod(temporary, 0o666 & ~mask)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def main(argv=None):
    parser = argparse.ArgumentParser(prog="python3 -m korval.plot",
                                     description="Draws the aberration correction of a table korval-point "
                                                 "correct wrote.")
    parser.add_argument("corrected", help="the corrected table, CSV or FITS")
    parser.add_argument("-o", "--output", help="the PNG to write (default: CORRECTED with .png)")
    parser.add_argument("--input", help="the pointings that were corrected, for the shift (needed for a CSV "
                                        "output) and the title")
    parser.add_argument("--orbit", help="the orbit record or ephemeris used, named in the title")
    args = parser.parse_args(argv)
    try:
        table = read_corrected(args.corrected)
        if args.input:
            table.ra_in, table.dec_in = read_input_angles(args.input, table.mjd.size)
        figure = plot_correction(table, table.mjd, ra=table.ra_in, dec=table.dec_in, time_scale=table.scale,
                                 input_name=os.path.basename(args.input or args.corrected),
                                 orbit_name=os.path.basename(args.orbit) if args.orbit else None)
        save_png(figure, args.output or default_figure_path(args.corrected))
    except (OSError, ValueError) as error:
        print(f"korval.plot: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
