"""The figure of the correction: python3 -m korval.plot and korval.plot_correction."""
import struct
import subprocess
import sys

import matplotlib
import numpy as np
import pytest
from astropy.time import Time
from matplotlib.figure import Figure

matplotlib.use("Agg")

import korval  # noqa: E402
from korval import plot  # noqa: E402

from conftest import ROOT  # noqa: E402

EXAMPLES = ROOT / "examples"
ROWS = 60


def png_size(path):
    """Width and height from the PNG's IHDR chunk."""
    data = path.read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR"
    return struct.unpack(">II", data[16:24])


def first_rows(source, target, rows=ROWS):
    lines = source.read_text().splitlines()
    target.write_text("\n".join(lines[:rows + 1]) + "\n")
    return target


def correct(korval_point, orbit_path, pointings, output, *options):
    subprocess.run([str(korval_point), "correct", "--orbit", str(orbit_path), "--input", str(pointings),
                    "--output", str(output), *options], check=True)
    return output


def run_plot(*args):
    return subprocess.run([sys.executable, "-m", "korval.plot", *map(str, args)], capture_output=True, text=True)


def lines_by_label(figure):
    return {line.get_label(): line for line in figure.axes[0].get_lines()}


def check_extremes(line, mjd, correction):
    """The correction's curve has the table's values, so its highest and
    lowest points are the table's, at the same times."""
    x, y = line.get_xdata(), line.get_ydata()
    assert np.array_equal(y, correction)
    hours = (mjd - mjd.min()) * 24.0
    for pick in (np.argmax, np.argmin):
        assert y[pick(y)] == correction[pick(correction)]
        assert x[pick(y)] == pytest.approx(hours[pick(correction)], abs=1e-9)


def check_shift(figure, correction):
    """Its two parts make up the angle moved: an independent check of the
    shift of RA cos(Dec) and of Dec against korval-point's correction."""
    lines = lines_by_label(figure)
    d_ra = lines["shift of RA cos(Dec)"].get_ydata()
    d_dec = lines["shift of Dec"].get_ydata()
    assert np.hypot(d_ra, d_dec) == pytest.approx(correction, abs=0.01)
    assert np.ptp(d_ra) > 1.0 and np.ptp(d_dec) > 1.0


@pytest.mark.parametrize("pointings", ["pointings-day.csv", "pointings-quaternion.csv"])
def test_csv_output_with_its_input(tmp_path, korval_point, orbit_path, pointings):
    source = first_rows(EXAMPLES / pointings, tmp_path / pointings)
    corrected = correct(korval_point, orbit_path, source, tmp_path / "corrected.csv")
    figure_path = tmp_path / "figure.png"
    done = run_plot(corrected, "--input", source, "--orbit", orbit_path, "-o", figure_path)
    assert done.returncode == 0, done.stderr
    assert png_size(figure_path) == (plot.FIGURE_WIDTH, plot.FIGURE_HEIGHT)

    table = plot.read_corrected(str(corrected))
    ra, dec = plot.read_input_angles(str(source), table.mjd.size)
    figure = korval.plot_correction(table, table.mjd, ra=ra, dec=dec, input_name=pointings,
                                    orbit_name="leo-observatory.toml")
    ax = figure.axes[0]
    assert ax.get_ylabel() == "arcsec"
    assert ax.get_xlabel() == "hours from 2025-01-01 00:00 TDB"
    assert pointings in ax.get_title() and "leo-observatory.toml" in ax.get_title()
    ends = Time([table.mjd[0], table.mjd[-1]], format="mjd", scale="tdb").strftime("%Y-%m-%d %H:%M")
    assert f"{table.mjd.size} rows, {ends[0]} to {ends[1]} TDB" in ax.get_title()
    check_extremes(lines_by_label(figure)["correction (angle moved)"], table.mjd, table.correction_arcsec)
    check_shift(figure, table.correction_arcsec)


def test_fits_output_keeps_its_input(tmp_path, korval_point, orbit_path):
    corrected = correct(korval_point, orbit_path, EXAMPLES / "pointings-orbit.fits", tmp_path / "c.fits",
                        "--column", "pa=ROLL")
    done = run_plot(corrected)
    assert done.returncode == 0, done.stderr
    assert png_size(tmp_path / "c.png") == (plot.FIGURE_WIDTH, plot.FIGURE_HEIGHT)

    table = plot.read_corrected(str(corrected))
    assert table.scale == "tt" and table.mjd[1] == pytest.approx(60676 + 300 / 86400, abs=1e-12)
    figure = korval.plot_correction(table, table.mjd, ra=table.ra_in, dec=table.dec_in, time_scale=table.scale)
    assert figure.axes[0].get_xlabel() == "hours from 2025-01-01 00:00 TT"
    check_extremes(lines_by_label(figure)["correction (angle moved)"], table.mjd, table.correction_arcsec)
    check_shift(figure, table.correction_arcsec)


def test_from_correct_on_an_axes(orbit_path):

    mjd = 60676.0 + np.arange(48) / 48
    ra, dec, pa = np.full(48, 150.0), np.full(48, -30.0), np.zeros(48)
    result = korval.correct(mjd, ra=ra, dec=dec, pa=pa, orbit=orbit_path)
    ax = Figure().add_subplot()
    figure = korval.plot_correction(result, Time(mjd, format="mjd", scale="tdb"), ax, ra=ra, dec=dec)
    assert figure is ax.figure
    check_extremes(lines_by_label(figure)["correction (angle moved)"], mjd, result.correction_arcsec)
    check_shift(figure, result.correction_arcsec)

    alone = korval.plot_correction(result, mjd)
    labels = lines_by_label(alone)
    assert "shift of Dec" not in labels
    assert any("not drawn" in text.get_text() for text in alone.axes[0].get_legend().get_texts())


def test_a_long_table_is_drawn_as_its_envelope(orbit_path):
    rows = 20 * plot.ENVELOPE_ABOVE
    rng = np.random.default_rng(5)
    mjd = rng.permutation(60676.0 + np.arange(rows) / rows)  # rows out of time order
    ra, dec, pa = rng.uniform(0, 360, rows), rng.uniform(-80, 80, rows), rng.uniform(0, 360, rows)
    result = korval.correct(mjd, ra=ra, dec=dec, pa=pa, orbit=orbit_path)
    figure = korval.plot_correction(result, mjd, ra=ra, dec=dec)
    for line, values in zip(figure.axes[0].get_lines(), [result.correction_arcsec,
                                                         *plot.shift_arcsec(ra, dec, result.ra, result.dec)]):
        x, y = line.get_xdata(), line.get_ydata()
        assert len(x) <= 2 * plot.FIGURE_WIDTH and np.all(np.diff(x) >= 0)
        hours = (mjd - mjd.min()) * 24.0
        for pick in (np.argmax, np.argmin):
            assert y[pick(y)] == values[pick(values)] and x[pick(y)] == hours[pick(values)]


@pytest.mark.parametrize("content, message", [
    ("mjd,ra,dec,pa\n60676,1,2,3\n", "no numeric column 'correction_arcsec'"),
    ("", "no header line"),
])
def test_refuses_a_table_not_corrected(tmp_path, content, message):
    table = tmp_path / "in.csv"
    table.write_text(content)
    done = run_plot(table, "-o", tmp_path / "f.png")
    assert done.returncode == 1
    assert done.stderr.startswith(f"korval.plot: {table}: ") and message in done.stderr
    assert not list(tmp_path.glob("*.png"))


def test_refuses_an_input_of_other_rows(tmp_path, korval_point, orbit_path):
    source = first_rows(EXAMPLES / "pointings-day.csv", tmp_path / "in.csv")
    corrected = correct(korval_point, orbit_path, source, tmp_path / "c.csv")
    shorter = first_rows(source, tmp_path / "short.csv", ROWS - 1)
    done = run_plot(corrected, "--input", shorter)
    assert done.returncode == 1 and f"{ROWS - 1} rows, but the corrected table has {ROWS}" in done.stderr
