"""examples/dask_correct.py on a small table against the serial result."""
import importlib.util

import numpy as np
import pytest
from dask.distributed import Client, LocalCluster

import korval

from conftest import ROOT


def _example():
    spec = importlib.util.spec_from_file_location("dask_correct", ROOT / "examples" / "dask_correct.py")
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


@pytest.mark.filterwarnings("ignore::DeprecationWarning")
def test_dask_partitions_give_the_serial_bits(orbit_path):
    example = _example()
    orbit = korval.OrbitRecord.from_toml(orbit_path)
    table = example.made_up_table(3001)
    with LocalCluster(n_workers=2, threads_per_worker=1, dashboard_address=None) as cluster, \
            Client(cluster) as client:
        result = example.correct_table(table, orbit, client, partitions=5)
    serial = korval.correct(table["mjd"], ra=table["ra"], dec=table["dec"], pa=table["pa"], orbit=orbit)
    assert list(result["mjd"]) == list(table["mjd"])
    for name, expected in zip(example.CORRECTED, serial):
        assert result[name].to_numpy().tobytes() == expected.tobytes(), name
