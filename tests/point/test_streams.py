"""korval-point on FITS tables that come as streams: gzip (members
concatenated, bytes after the stream, truncated), standard input, under a
small address space, and inputs made to grow memory without bound.

Run by ctest with KORVAL_POINT (the program) and KORVAL_POINT_ORBIT (an
orbit record) in the environment.
"""
import gzip
import os
import resource
import subprocess
import zlib

import numpy as np
import pytest
from astropy.io import fits

POINT = os.environ["KORVAL_POINT"]
ORBIT = os.environ["KORVAL_POINT_ORBIT"]
ADDRESS_SPACE = 100 * 2**20  # bytes: the program, its libraries and a few threads, not the table
SANITIZED = any(name in subprocess.run(["ldd", POINT], capture_output=True, text=True).stdout
                for name in ("libasan", "libtsan"))


def limited():
    resource.setrlimit(resource.RLIMIT_AS, (ADDRESS_SPACE, ADDRESS_SPACE))


def correct(*args, stdin=None, cwd, limit=False):
    return subprocess.run([POINT, "correct", "--orbit", ORBIT, *args], stdin=stdin, cwd=cwd, capture_output=True,
                          preexec_fn=limited if limit else None, timeout=120)


def table(rows):
    rng = np.random.default_rng(3)
    cols = [fits.Column("MJD", "D", array=np.linspace(60676.0, 60677.0, rows)),
            fits.Column("RA", "D", array=rng.uniform(0, 360, rows)), fits.Column("DEC", "D", array=rng.uniform(-80, 80, rows)),
            fits.Column("PA", "D", array=rng.uniform(0, 360, rows)), fits.Column("ID", "J", array=np.arange(rows))]
    t = fits.BinTableHDU.from_columns(cols)
    t.header["TIMESYS"] = "TDB"
    return fits.HDUList([fits.PrimaryHDU(), t, fits.ImageHDU(np.arange(4, dtype=np.int16), name="AFTER")])


def test_gzip_members_are_read_as_one_stream_and_what_follows_it_is_refused(tmp_path):
    table(50).writeto(tmp_path / "in.fits")
    plain = (tmp_path / "in.fits").read_bytes()
    members = gzip.compress(plain[:7000]) + gzip.compress(plain[7000:])
    cases = {"members.fits.gz": (members, None),
             "trailing.fits.gz": (gzip.compress(plain) + b"\0\0\0\0", "bytes follow the end of the gzip stream"),
             "garbage.fits.gz": (gzip.compress(plain) + b"more", "bytes follow the end of the gzip stream"),
             "truncated.fits.gz": (gzip.compress(plain)[:-20], "the gzip stream is truncated"),
             "corrupt.fits.gz": (gzip.compress(plain)[:40] + b"\xff" * 60, "the gzip stream is corrupt")}
    expected = correct("--input", "in.fits", "--output-format", "fits", cwd=tmp_path)
    assert expected.returncode == 0, expected.stderr
    for name, (data, message) in cases.items():
        (tmp_path / name).write_bytes(data)
        for piped in (False, True):
            with open(tmp_path / name, "rb") as f:
                r = correct("--input", "-" if piped else name, "--output-format", "fits", stdin=f, cwd=tmp_path)
            if message is None:
                assert r.returncode == 0 and r.stdout == expected.stdout, (name, piped, r.stderr)
            else:
                source = "<stdin>" if piped else name
                assert r.returncode == 1 and r.stderr.decode().startswith(f"korval-point: {source}: {message}"), \
                    (name, piped, r.stderr)


def test_faults_after_a_streamed_table_fail_the_run_after_its_rows_and_keep_the_old_output(tmp_path):
    """A stream's HDUs after its table come while the rows are corrected: a
    fault there, or in the stream itself, fails the run with the message
    the same bytes give as a regular file, and the output is not
    replaced."""
    table(20000).writeto(tmp_path / "in.fits")
    plain = (tmp_path / "in.fits").read_bytes()
    after = plain.rindex(b"XTENSION")
    cases = {"header": plain[:after] + plain[after:].replace(b"'AFTER", b"'AF\x01ER", 1),
             "following": plain + b"SIMPLE  = T" + b" " * 2869,
             "truncated": plain[:-1],
             "no-xtension": plain[:after] + b"Y" + plain[after + 1:]}
    (tmp_path / "trailing.fits.gz").write_bytes(gzip.compress(plain) + b"more")
    for name, data in cases.items():
        (tmp_path / "case.fits").write_bytes(data)
        (tmp_path / "case.fits.gz").write_bytes(gzip.compress(data))
        regular = correct("--input", "case.fits", "--output", "file.csv", cwd=tmp_path)
        message = regular.stderr.decode().removeprefix("korval-point: case.fits")
        assert regular.returncode == 1 and message, regular.stderr
        streams = [("case.fits.gz", "case.fits.gz", message), ("-", "case.fits", message),
                   ("-", "case.fits.gz", message)]
        if name == "header":
            streams.append(("trailing.fits.gz", None, ": bytes follow the end of the gzip stream\n"))
        for given, piped, expected in streams:
            for fmt in ("csv", "fits"):
                (tmp_path / f"out.{fmt}").write_bytes(b"old")
                with open(tmp_path / (piped or given), "rb") as f:
                    r = correct("--input", given, "--output", f"out.{fmt}", "--threads", "3", stdin=f, cwd=tmp_path)
                source = "<stdin>" if given == "-" else given
                assert r.returncode == 1 and r.stderr.decode() == f"korval-point: {source}{expected}", \
                    (name, given, piped, fmt, r.stderr)
                assert (tmp_path / f"out.{fmt}").read_bytes() == b"old"
        assert sorted(p.name for p in tmp_path.iterdir() if p.name.startswith("out")) == ["out.csv", "out.fits"]


@pytest.mark.skipif(SANITIZED, reason="a sanitizer's shadow memory does not fit a small address space")
def test_streamed_tables_are_read_in_bounded_memory(tmp_path):
    """A table of 24 MB, gzipped or on standard input, goes through an
    address space of 100 MB, which its bytes read whole did not fit, at one
    thread and at four, and gives the bytes of the same table read from its
    file."""
    table(500000).writeto(tmp_path / "big.fits")
    with open(tmp_path / "big.fits", "rb") as f, gzip.open(tmp_path / "big.fits.gz", "wb", compresslevel=1) as g:
        g.write(f.read())
    for fmt in ("csv", "fits"):
        r = correct("--input", "big.fits", "--output", f"file.{fmt}", cwd=tmp_path)
        assert r.returncode == 0, r.stderr
        expected = (tmp_path / f"file.{fmt}").read_bytes()
        for threads in ("1", "4"):
            r = correct("--input", "big.fits.gz", "--output", f"gz.{fmt}", "--threads", threads, cwd=tmp_path,
                        limit=True)
            assert r.returncode == 0, r.stderr
            assert (tmp_path / f"gz.{fmt}").read_bytes() == expected
            for piped in ("big.fits", "big.fits.gz"):
                with open(tmp_path / piped, "rb") as f:
                    r = correct("--input", "-", "--output-format", fmt, "--threads", threads, stdin=f, cwd=tmp_path,
                                limit=True)
                assert r.returncode == 0 and r.stdout == expected, (piped, threads, r.stderr)


@pytest.mark.skipif(SANITIZED, reason="a sanitizer's shadow memory does not fit a small address space")
def test_inputs_made_to_grow_memory_are_refused_in_bounded_memory(tmp_path):
    # an endless stream of zeros after a FITS signature, on standard input
    zeros = subprocess.Popen(["sh", "-c", "printf 'SIMPLE  ='; exec cat /dev/zero"], stdout=subprocess.PIPE)
    r = correct("--input", "-", stdin=zeros.stdout, cwd=tmp_path, limit=True)
    zeros.kill()
    zeros.wait()
    assert r.returncode == 1 and b"HDU 0" in r.stderr and b"printable" in r.stderr, r.stderr
    # the same, a gigabyte of it in a 1 MB gzip file, and piped
    z = zlib.compressobj(9, zlib.DEFLATED, 31)
    with open(tmp_path / "bomb.fits.gz", "wb") as f:
        f.write(z.compress(b"SIMPLE  ="))
        block = bytes(1 << 20)
        for _ in range(1024):
            f.write(z.compress(block))
        f.write(z.flush())
    assert (tmp_path / "bomb.fits.gz").stat().st_size < 2 * 2**20
    for piped in (False, True):
        with open(tmp_path / "bomb.fits.gz", "rb") as f:
            r = correct("--input", "-" if piped else "bomb.fits.gz", stdin=f, cwd=tmp_path, limit=True)
        assert r.returncode == 1 and b"HDU 0" in r.stderr, r.stderr
    # a table of no rows whose kept column has 10^8 elements: no CSV column
    # of them, a FITS output at once
    t = fits.BinTableHDU.from_columns([fits.Column("MJD", "D", array=[]), fits.Column("RA", "D", array=[]),
                                       fits.Column("DEC", "D", array=[]), fits.Column("PA", "D", array=[])])
    t.header["TIMESYS"] = "TDB"
    fits.HDUList([fits.PrimaryHDU(), t]).writeto(tmp_path / "wide.fits")
    data = bytearray((tmp_path / "wide.fits").read_bytes())
    header = data[2880:5760].decode()
    header = header.replace("TFIELDS =                    4", "TFIELDS =                    5")
    header = header.replace("NAXIS1  =                   32", "NAXIS1  =            800000032")
    end = header.index("END" + " " * 77)
    card = "TFORM5  = '100000000D'".ljust(80) + "TTYPE5  = 'WIDE    '".ljust(80)
    header = header[:end] + card + header[end:-160]
    (tmp_path / "wide.fits").write_bytes(bytes(data[:2880]) + header.encode() + bytes(data[5760:]))
    r = correct("--input", "wide.fits", "--output", "wide.csv", cwd=tmp_path, limit=True)
    assert r.returncode == 1 and b"column 'WIDE' has 100000000 elements per row, more than the 1000" in r.stderr, \
        r.stderr
    r = correct("--input", "wide.fits", "--output", "wide-out.fits", cwd=tmp_path, limit=True)
    assert r.returncode == 0, r.stderr
    with fits.open(tmp_path / "wide-out.fits", checksum=True) as hdus:
        assert hdus[1].columns["WIDE"].format == "100000000D" and len(hdus[1].data) == 0


def test_a_fits_output_that_cannot_be_written_says_why(tmp_path):
    """A FITS output goes through a temporary file to a device: a full one
    is an error naming the output and the cause, for either input."""
    table(50).writeto(tmp_path / "in.fits")
    (tmp_path / "in.csv").write_text("mjd,ra,dec,pa,id\n60676.5,10,20,30,a\n")
    for name in ("in.fits", "in.csv"):
        r = correct("--input", name, "--output", "/dev/full", "--output-format", "fits", cwd=tmp_path)
        assert r.returncode == 1 and r.stderr == b"korval-point: /dev/full: cannot write: No space left on device\n", \
            (name, r.stderr)
