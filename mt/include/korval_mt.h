/*
 * korval_mt.h - korval's moving-target component.
 *
 * The state of the Sun and the Moon from a Chebyshev ephemeris held in an
 * SQLite database built from JPL's DE405 by the import tool korval-ephem.
 * The component supplies the two functions that KORVAL_cheby calls, so a
 * host that links libkorval and libkorval_mt gets working KORVAL_cheby
 * calls with no database server to run.  Such a host that calls only
 * KORVAL_cheby names none of this library's symbols itself, so link it
 * without --as-needed (cc host.c -lkorval -Wl,--no-as-needed -lkorval_mt):
 * an as-needed link drops it and KORVAL_cheby then returns 1.
 *
 * Bodies (names match exactly: no prefix matching, no case folding):
 *   "SUN"   the Sun relative to the Earth-Moon barycentre;
 *   "MOON"  the Moon relative to the Earth (geocentric).
 * Frame: DE405's equatorial frame (ICRF).  Units: km and km/s.
 * Time: TDB seconds since KORVAL_MT_EPOCH_MJD (1980 January 1, 0h TDB),
 * negative before 1980.  Passing UTC instead (51 to 69 s off over
 * 1960-2060) moves the Sun's velocity by up to 0.42 m/s and the Moon's by
 * 0.22 m/s.
 *
 * Connections: a connection selector picks a database.  Selectors run from
 * 0 to KORVAL_MT_SELECTORS - 1.  Selector 3 (KORVAL_MT_DEFAULT_SELECTOR,
 * the value KORVAL_cheby hands over) is the default database, found on
 * first use as:
 *   1. the file named by the environment variable KORVAL_EPHEMERIS, if it
 *      is set (a bad or missing file is then an error status: there is no
 *      fall-back to another database);
 *   2. else the installed default <datadir>/korval/de405.sqlite, if it
 *      exists: first where the installed layout puts it relative to this
 *      library's own file (so a tree installed or packaged under another
 *      prefix finds it), then at the configured prefix;
 *   3. else the database of the build tree, found relative to this
 *      library's own file (never relative to the current directory).
 * korval_mt_attach gives any selector a database of the host's choosing.
 *
 * Memory and threads: attaching reads the whole database into memory once
 * (about 5 MB for the default database); calls then run no SQL and cost
 * the same at any date.  The decoded table is immutable and shared by
 * every thread, so calls from several threads at once are safe.  The
 * selected connection belongs to the calling thread.  A table that was
 * detached or replaced is freed once no thread holds it: a thread lets go
 * at its next call on that selector, or when it ends.  A call made from a
 * thread's exit code after the component's per-thread state is gone is
 * served without one and keeps nothing.
 *
 * The databases korval-ephem builds contain US Government material (JPL's
 * DE405) that is not subject to copyright.
 *
 * Contracts are written as in korval_general_public.h, whose export marker
 * this header uses, with a "Statuses" paragraph for what a function
 * reports.  C99 and C++ compatible.
 */
#ifndef KORVAL_MT_H
#define KORVAL_MT_H

#include <stddef.h>

#include "korval_general_public.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Statuses: every call of mt_eval_db_cheby sets one; korval_mt_attach and
 * korval_mt_span return them. */
#define KORVAL_MT_OK                  0 /* success                                        */
#define KORVAL_MT_UNKNOWN_BODY        1 /* the database holds no body of that name        */
#define KORVAL_MT_OUT_OF_SPAN         2 /* time outside the body's span (or not finite)   */
#define KORVAL_MT_DATABASE_MISSING    3 /* no file at the database path                   */
#define KORVAL_MT_NOT_EPHEMERIS       4 /* not an ephemeris database: not SQLite, truncated
                                           or corrupt, wrong schema or inconsistent data  */
#define KORVAL_MT_UNKNOWN_CONNECTION  5 /* selector out of range or without a database    */
#define KORVAL_MT_UNSUPPORTED_REQUEST 6 /* request flag other than 1, or a null flag      */
#define KORVAL_MT_BAD_TARGET          7 /* null or empty name, no terminator within
                                           KORVAL_MT_TARGET_MAX + 1 bytes, or a byte other
                                           than A-Z, a-z, 0-9 and '_'                     */
#define KORVAL_MT_NULL_ARGUMENT       8 /* null time, state or result pointer             */
#define KORVAL_MT_READ_FAILED         9 /* the database could not be read (permission,
                                           I/O error, out of memory)                      */
#define KORVAL_MT_WAL_DATABASE       10 /* the database is in WAL journal mode, which would
                                           need files beside it: convert it once with
                                           sqlite3 FILE 'PRAGMA journal_mode=DELETE'      */

/* Number of connection selectors: 0 to 15. */
#define KORVAL_MT_SELECTORS 16
/* The selector of the default database, the one KORVAL_cheby hands over. */
#define KORVAL_MT_DEFAULT_SELECTOR 3
/* The one request flag, position and velocity: the one KORVAL_cheby hands
 * over. */
#define KORVAL_MT_REQUEST_STATE 1
/* Longest body name, in bytes, without the terminator. */
#define KORVAL_MT_TARGET_MAX 31
/* Origin of the time argument, MJD 44239.0 TDB (1980 January 1, 0h): the
 * time argument is KORVAL_SECONDS_PER_DAY (mjd - KORVAL_MT_EPOCH_MJD). */
#define KORVAL_MT_EPOCH_MJD 44239.0

/* ------------------------------------------------------------------------
 * The two functions that KORVAL_cheby calls
 * ------------------------------------------------------------------------ */

/* Selects, for the calling thread, the database connection that later
 * mt_eval_db_cheby calls on this thread use: *connection is read, never
 * written.  A thread that never calls this uses KORVAL_MT_DEFAULT_SELECTOR.
 * Nothing is checked here: a bad selector (or a null pointer) makes the
 * following evaluations report KORVAL_MT_UNKNOWN_CONNECTION. */
KORVAL_API void mt_cheby_set_pemo_conn(int *connection);

/* state[0..2] = the position in km and state[3..5] the velocity in km/s of
 * the body named by the NUL-terminated string target at *seconds (TDB
 * seconds since KORVAL_MT_EPOCH_MJD), from the calling thread's selected
 * database, for *request = KORVAL_MT_REQUEST_STATE.  The state is the
 * Chebyshev series of the sub-interval holding the time, by Clenshaw's
 * recurrence, with its derivative series in the same pass.  target is read,
 * never written, and at most KORVAL_MT_TARGET_MAX + 1 of its bytes are read.
 * Statuses: *status (when status is not null) is set on every call,
 * KORVAL_MT_OK or one of the values above, and kept for
 * korval_mt_last_status; state is written only on KORVAL_MT_OK.
 * Particulars: at a boundary shared by two sub-intervals either one may
 * serve (they agree to about 1e-7 km). */
KORVAL_API void mt_eval_db_cheby(char *target, int *request, double *seconds, double *state,
                                 int *status);

/* ------------------------------------------------------------------------
 * Databases and statuses for the host
 * ------------------------------------------------------------------------ */

/* Attaches the database file at path to selector, replacing what the
 * selector held, for every thread.  The file is opened read-only, checked
 * in full (SQLite integrity, exactly the schema korval-ephem writes, each
 * body's segments 0 to n-1 present once for its n sub-intervals, sized
 * right and finite) and decoded into memory before it replaces anything;
 * on failure the selector keeps what it had.  Later changes to the file do
 * not reach the attached table.  A null path detaches the selector;
 * detaching KORVAL_MT_DEFAULT_SELECTOR returns it to the default lookup,
 * done again at its next use.  Nothing is ever created or modified on disk.
 * Statuses: returns KORVAL_MT_OK, KORVAL_MT_UNKNOWN_CONNECTION (selector out
 * of range), KORVAL_MT_DATABASE_MISSING, KORVAL_MT_NOT_EPHEMERIS,
 * KORVAL_MT_READ_FAILED or KORVAL_MT_WAL_DATABASE. */
KORVAL_API int korval_mt_attach(int selector, const char *path);

/* *first_mjd to *last_mjd = the time span covered by every body of the
 * selector's database, as TDB Modified Julian Dates (for messages such as
 * "date outside the ephemeris (covers MJD a to b)").
 * Statuses: returns a status as korval_mt_attach does, or
 * KORVAL_MT_NULL_ARGUMENT; the dates are written only on KORVAL_MT_OK. */
KORVAL_API int korval_mt_span(int selector, double *first_mjd, double *last_mjd);

/* Copies into path, which holds size bytes, the absolute path of the file
 * the selector's table was read from, with its terminator, loading the
 * default database as its first use would.
 * Statuses: returns a status as korval_mt_span does; KORVAL_MT_NULL_ARGUMENT
 * also when the path does not fit. */
KORVAL_API int korval_mt_path(int selector, char *path, size_t size);

/* Returns a static English message for a status; unknown values get a
 * message too.  Never null. */
KORVAL_API const char *korval_mt_message(int status);

/* Returns the status that the last mt_eval_db_cheby call on the calling
 * thread set (KORVAL_MT_OK before the first call), so that a host whose
 * KORVAL_cheby returned 1 can say why. */
KORVAL_API int korval_mt_last_status(void);

#ifdef __cplusplus
}
#endif

#endif /* KORVAL_MT_H */
