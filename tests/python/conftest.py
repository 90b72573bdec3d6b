"""Shared parts of the Python package's tests."""
import os
import pathlib

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]


@pytest.fixture(scope="session")
def orbit_path():
    return ROOT / "examples" / "leo-observatory.toml"


@pytest.fixture(scope="session")
def korval_point():
    """The built korval-point: $KORVAL_POINT, else the default build's."""
    path = pathlib.Path(os.environ.get("KORVAL_POINT", ROOT / "build" / "default" / "point" / "korval-point"))
    if not path.exists():
        pytest.skip(f"korval-point not built at {path} (set KORVAL_POINT)")
    return path
