"""korval's moving-target component: the Sun and the Moon from a Chebyshev
ephemeris of DE405 in SQLite.

Bodies "SUN" (relative to the Earth-Moon barycentre) and "MOON" (relative to
the Earth), names exactly as written; ICRF equatorial frame; km and km/s;
times as TDB Modified Julian Dates.  Selectors 0 to 15 each hold a database;
selector 3 (DEFAULT_SELECTOR) is the one KORVAL_cheby and korval.correct
use.  On import the package attaches its own copy of the default database to
selector 3 unless the environment variable KORVAL_EPHEMERIS names one."""
import os

import numpy as np

from . import _korval
from ._operations import broadcast_records, shaped

DEFAULT_SELECTOR = _korval.mt_default_selector
SELECTORS = _korval.mt_selectors


class EphemerisError(Exception):
    """A status of the moving-target component other than success:
    `status` is its number, `message` its English message, `where` what the
    text names before it (a body and time, a path)."""

    def __init__(self, status, message, where=""):
        super().__init__(f"{where}{message} (status {status})")
        self.status = status
        self.message = message
        self.where = where

    def __reduce__(self):
        # Made again from its own arguments, so that it crosses pickle (to and
        # from worker processes) with its attributes.
        return type(self), (self.status, self.message, self.where), self.__dict__


EphemerisError.__module__ = "korval"


def _check(status, where=""):
    if status != 0:
        raise EphemerisError(status, _korval.mt_message(status), where)


def state(body, mjd, selector=DEFAULT_SELECTOR):
    """The position (km) and velocity (km/s, as the component holds them;
    korval.cheby gives the velocity in m/s) of body at the TDB MJDs mjd
    (...), each (..., 3), from the database of selector, with the times
    converted as KORVAL_cheby converts them.  Raises EphemerisError for the
    first time that has no state (out of span, unknown body, no database)."""
    stacks, batch = broadcast_records("mt.state", "s", ("mjd",), (mjd,))
    position, velocity, status = _korval.mt_state(str(body), stacks[0], int(selector))
    bad = np.flatnonzero(status)
    if bad.size:
        i = int(bad[0])
        _check(int(status[i]), f"{body} at MJD {stacks[0][i]!r}: ")
    return shaped((position, velocity), batch)


def attach(selector, path):
    """Attaches the database file at path to selector for every thread, after
    checking it in full; path None detaches it (detaching selector 3 returns
    it to the default lookup).  Raises EphemerisError; on failure the
    selector keeps what it had."""
    _check(_korval.mt_attach(int(selector), None if path is None else os.fspath(path)),
           f"{path}: " if path is not None else "")


def path(selector=DEFAULT_SELECTOR):
    """The absolute path of the database attached to selector, or None."""
    return _korval.mt_path(int(selector))


def span(selector=DEFAULT_SELECTOR):
    """(first_mjd, last_mjd): the TDB span covered by every body of the
    selector's database.  Raises EphemerisError."""
    status, first, last = _korval.mt_span(int(selector))
    _check(status)
    return first, last


def _attach_packaged_default():
    if "KORVAL_EPHEMERIS" in os.environ:
        return
    packaged = os.path.join(os.path.dirname(__file__), "data", "de405.sqlite")
    if os.path.exists(packaged):
        attach(DEFAULT_SELECTOR, packaged)


_attach_packaged_default()
