"""Types of korval.mt."""
import os
from typing import Optional, Tuple, Union

import numpy as np
from numpy.typing import ArrayLike, NDArray

DEFAULT_SELECTOR: int
SELECTORS: int


class EphemerisError(Exception):
    status: int
    message: str
    where: str
    def __init__(self, status: int, message: str, where: str = ...) -> None: ...


def state(body: str, mjd: ArrayLike, selector: int = ...) -> Tuple[NDArray[np.float64], NDArray[np.float64]]: ...
def attach(selector: int, path: Optional[Union[str, "os.PathLike[str]"]]) -> None: ...
def span(selector: int = ...) -> Tuple[float, float]: ...
def path(selector: int = ...) -> Optional[str]: ...
