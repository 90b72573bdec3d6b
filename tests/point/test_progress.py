"""What korval-point correct and korval-ephem import say on standard error
about a long run: one line rewritten on a terminal, plain lines with
--progress, nothing with --quiet, and never a byte of it in the output.

Run by ctest with KORVAL_POINT, KORVAL_POINT_ORBIT, KORVAL_EPHEM and
KORVAL_DE405_SOURCE in the environment.  The tables hold 5 x 10^5 rows, so
a run on one thread lasts long enough (about half a second here) to show
several lines; each is run under a pseudo-terminal and in a pipe.
"""
import os
import pty
import re
import select
import subprocess
import time

import numpy as np
import pytest
from astropy.io import fits

POINT = os.environ["KORVAL_POINT"]
ORBIT = os.environ["KORVAL_POINT_ORBIT"]
ROWS = 5 * 10 ** 5
DISTINCT = 1000  # rows repeated to make the table, so that writing it is quick

# The rate and the time left come from the second count on.
LINE = re.compile(r"korval-point: (\d+) of (\d+) rows \((\d+\.\d)%\)(?:, (\d+) rows/s, (\d+):(\d\d):(\d\d) left)?")
UNKNOWN_TOTAL = re.compile(r"korval-point: (\d+) rows(?:, (\d+) rows/s)?")
SUMMARY = re.compile(r"korval-point: (\d+) rows in (\d+\.\d\d) s, (\d+) rows/s")


def rows():
    rng = np.random.default_rng(23)
    return (60676.0 + rng.uniform(0, 1, DISTINCT), rng.uniform(0, 360, DISTINCT), rng.uniform(-80, 80, DISTINCT),
            rng.uniform(0, 360, DISTINCT))


@pytest.fixture(scope="module")
def tables(tmp_path_factory):
    folder = tmp_path_factory.mktemp("progress")
    mjd, ra, dec, pa = rows()
    block = "".join(f"{m!r},{a!r},{d!r},{p!r}\n" for m, a, d, p in zip(mjd, ra, dec, pa))
    csv = folder / "big.csv"
    csv.write_text("mjd,ra,dec,pa\n" + block * (ROWS // DISTINCT))
    repeat = ROWS // DISTINCT
    columns = [fits.Column(name="TIME", format="D", unit="s", array=np.tile((mjd - 60676.0) * 86400.0, repeat)),
               fits.Column(name="RA", format="D", array=np.tile(ra, repeat)),
               fits.Column(name="DEC", format="D", array=np.tile(dec, repeat)),
               fits.Column(name="PA", format="D", array=np.tile(pa, repeat))]
    table = fits.BinTableHDU.from_columns(columns)
    table.header["TIMESYS"] = "TDB"
    table.header["MJDREFI"] = 60676
    table.header["MJDREFF"] = 0.0
    path = folder / "big.fits"
    fits.HDUList([fits.PrimaryHDU(), table]).writeto(path)
    return {"csv": csv, "fits": path}


def under_terminal(args, output, stdin=subprocess.DEVNULL):
    """Runs args with standard error on a pseudo-terminal and standard output
    to the file output; returns the exit status, what the terminal got,
    and the seconds the run took."""
    leader, follower = pty.openpty()
    with open(output, "wb") as out:
        start = time.monotonic()
        process = subprocess.Popen(args, stdin=stdin, stdout=out, stderr=follower)
    os.close(follower)
    got = b""
    while True:
        ready, _, _ = select.select([leader], [], [], 30)
        if not ready:
            process.kill()
            raise AssertionError("no end after 30 s without a byte")
        try:
            chunk = os.read(leader, 65536)
        except OSError:  # EIO: the follower's side is closed
            chunk = b""
        if not chunk:
            break
        got += chunk
    status = process.wait()
    os.close(leader)
    return status, got.decode(), time.monotonic() - start


def correct(kind, tables, *options):
    return [POINT, "correct", "--orbit", ORBIT, "--input", str(tables[kind]), "--threads", "1", *options]


def check_summary(text, count):
    found = SUMMARY.fullmatch(text)
    assert found, text
    assert int(found[1]) == count
    seconds, rate = float(found[2]), int(found[3])
    # The seconds are rounded to 0.01 s, the rate to the row.
    assert count / (seconds + 0.005) - 1 <= rate <= (count / (seconds - 0.005) + 1 if seconds > 0.005 else rate)


@pytest.mark.parametrize("kind", ["csv", "fits"])
def test_one_line_on_a_terminal_and_the_same_output(tables, tmp_path, kind):
    status, got, seconds = under_terminal(correct(kind, tables), tmp_path / "terminal.out")
    assert status == 0, got
    assert got.endswith("\r\n")  # the terminal turns LF into CR LF
    drawn = got[:-2].split("\r")
    assert drawn[0] == ""
    *lines, summary = [text.rstrip(" ") for text in drawn[1:]]
    check_summary(summary, ROWS)
    assert 1 <= len(lines) <= 10 * seconds + 1, (len(lines), seconds)
    done, rated = [], []
    for text in lines:
        found = LINE.fullmatch(text)
        assert found, text
        count, total, percent = int(found[1]), int(found[2]), float(found[3])
        if kind == "fits":
            assert total == ROWS  # NAXIS2
        else:
            assert total == pytest.approx(ROWS, rel=0.01)  # from the bytes read of the file's size
        assert percent == pytest.approx(100 * count / total, abs=0.05)
        assert found[4] is None or int(found[4]) > 0
        rated.append(found[4] is not None)
        done.append(count)
    assert done == sorted(done) and done[-1] <= ROWS
    assert rated[-1], lines

    piped = subprocess.run(correct(kind, tables), capture_output=True)
    assert piped.returncode == 0 and piped.stderr == b""
    assert (tmp_path / "terminal.out").read_bytes() == piped.stdout

    start = time.monotonic()
    logged = subprocess.run(correct(kind, tables, "--progress"), capture_output=True, text=True)
    seconds = time.monotonic() - start
    assert logged.returncode == 0 and "\r" not in logged.stderr
    *lines, summary = logged.stderr.splitlines()
    check_summary(summary, ROWS)
    percents = [float(LINE.fullmatch(text)[3]) for text in lines]
    # One line at each tenth, and one more each 10 s at most (under a sanitizer).
    assert {int(p // 10) for p in percents} == set(range(1, 10)), percents
    assert len(lines) <= 9 + seconds / 10
    assert logged.stdout.encode() == piped.stdout

    status, got, _ = under_terminal(correct(kind, tables, "--quiet"), tmp_path / "quiet.out")
    assert status == 0 and got == ""
    assert (tmp_path / "quiet.out").read_bytes() == piped.stdout


def test_standard_input_has_no_total(tables, tmp_path):
    with open(tables["csv"], "rb") as rows:
        status, got, _ = under_terminal([POINT, "correct", "--orbit", ORBIT, "--threads", "1"], tmp_path / "out",
                                        stdin=rows)
    assert status == 0
    *lines, summary = [text.rstrip(" ") for text in got[:-2].split("\r")[1:]]
    check_summary(summary, ROWS)
    assert lines and all(UNKNOWN_TOTAL.fullmatch(text) for text in lines), lines


def test_a_failed_run_wipes_its_line(tables, tmp_path):
    bad = tmp_path / "bad.csv"
    bad.write_text(tables["csv"].read_text() + "60676.5,1,2\n")
    status, got, _ = under_terminal([POINT, "correct", "--orbit", ORBIT, "--input", str(bad), "--threads", "1",
                                     "--output", str(tmp_path / "out.csv")], tmp_path / "none")
    assert status == 1
    *_, wiped, message = got[:-2].split("\r")  # the message's LF, made CR LF by the terminal
    assert wiped.strip(" ") == "" and message.startswith(f"korval-point: {bad}:{ROWS + 2}: "), got[-300:]


def test_progress_and_quiet_exclude_each_other(tables):
    done = subprocess.run(correct("csv", tables, "--progress", "--quiet"), capture_output=True, text=True)
    assert done.returncode == 2 and "excludes" in done.stderr


def test_ephemeris_import(tmp_path):
    ephem = os.environ["KORVAL_EPHEM"]
    source = os.environ["KORVAL_DE405_SOURCE"]
    args = [ephem, "import", "--source", source]
    status, got, _ = under_terminal(args + [str(tmp_path / "a.sqlite")], tmp_path / "a.out")
    assert status == 0
    summary = got.split("\r")[-2]  # then the LF, made CR LF by the terminal
    assert re.fullmatch(r"korval-ephem: 11430 sub-intervals in \d+\.\d\d s, \d+ sub-intervals/s *", summary), got
    logged = subprocess.run(args + ["--progress", str(tmp_path / "b.sqlite")], capture_output=True, text=True)
    assert logged.returncode == 0 and logged.stderr.splitlines()[-1].startswith("korval-ephem: 11430 sub-intervals in")
    status, got, _ = under_terminal(args + ["--quiet", str(tmp_path / "c.sqlite")], tmp_path / "c.out")
    assert status == 0 and got == ""
    outputs = [(tmp_path / f"{k}.sqlite").read_bytes() for k in "abc"]
    assert outputs[0] == outputs[1] == outputs[2]
    assert (tmp_path / "a.out").read_text() == f"wrote {tmp_path / 'a.sqlite'} from {source}\n"
