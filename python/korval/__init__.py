"""korval: double-precision pointing geometry, reproducible to the bit.

The operations of the C library as array functions (korval.add_vectors,
korval.remove_vel_aberr_matrix, ...; the C name without KORVAL_), broadcast
over leading dimensions and giving exactly the C library's bits; the orbit
record (OrbitRecord) and the ephemeris message (OrbitEphemeris), the
attitude builder, and korval-point's road: correct on arrays and astropy
objects, read_pointings and correct_file on its files; the moving-target
component (korval.mt); a figure of the correction (plot_correction,
python3 -m korval.plot)."""
from . import _korval, _operations
from ._host import EARTH_GM, FIELD_NAMES, TIME_SCALES, InputError, OrbitRecord, WriteError, attitude_from_ra_dec_pa
from ._road import Corrected, OrbitEphemeris, Pointings, convert_time, correct, correct_file, read_pointings
from . import mt
from .mt import EphemerisError

globals().update(_operations.operations())


def __getattr__(name):
    # korval.plot imports matplotlib only when a figure is drawn; it is
    # loaded on first use so that `python3 -m korval.plot` runs it once.
    if name == "plot_correction":
        from .plot import plot_correction
        return plot_correction
    raise AttributeError(f"module 'korval' has no attribute {name!r}")

OPERATIONS = _operations.OPERATIONS

__version__ = _korval.version()

__all__ = list(OPERATIONS) + ["EARTH_GM", "FIELD_NAMES", "Corrected", "EphemerisError", "InputError",
                              "OPERATIONS", "OrbitEphemeris", "OrbitRecord", "Pointings", "WriteError", "__version__",
                              "TIME_SCALES", "attitude_from_ra_dec_pa", "convert_time", "correct", "correct_file", "mt",
                              "read_pointings",
                              "plot_correction"]
