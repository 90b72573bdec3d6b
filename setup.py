"""Builds the Python package korval: its extension module is built by the
project's own CMake (the library's flags, its targets as they are) and put
into the package beside libkorval, libkorval_mt, the default database and
the signatures, contracts and stubs generated from the public headers.

    pip install --no-build-isolation .

Offline: everything comes from this tree and Debian's packages.  The number
of build jobs is CMAKE_BUILD_PARALLEL_LEVEL (default 4)."""
import glob
import os
import pathlib
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = pathlib.Path(__file__).resolve().parent


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                        "-DKORVAL_BUILD_TESTS=OFF", "-DKORVAL_BUILD_PYTHON=ON",
                        f"-DPython3_EXECUTABLE={sys.executable}"], check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", "4")
        subprocess.run(["cmake", "--build", str(build), "--target", "korval_python", "korval_mt_database",
                        "--parallel", jobs], check=True)
        module = pathlib.Path(self.get_ext_fullpath(ext.name))
        package = module.parent
        (package / "data").mkdir(parents=True, exist_ok=True)
        built = glob.glob(str(build / "python" / "_korval*.so"))
        if len(built) != 1:
            raise RuntimeError(f"expected one built extension module, found {built}")
        shutil.copyfile(built[0], module)
        for library in ("src/libkorval.so.1", "mt/libkorval_mt.so.1"):
            shutil.copyfile(build / library, package / pathlib.Path(library).name)
        shutil.copyfile(build / "share" / "korval" / "de405.sqlite", package / "data" / "de405.sqlite")
        # The signatures, contracts and stubs that configuring made from the
        # public headers.
        for generated in ("_signatures.py", "__init__.pyi"):
            shutil.copyfile(build / "generated" / "python" / generated, package / generated)


setup(
    packages=["korval"],
    package_dir={"": "python"},
    package_data={"korval": ["py.typed", "*.pyi"]},
    ext_modules=[Extension("korval._korval", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    zip_safe=False,
)
