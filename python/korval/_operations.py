"""The operations of korval over numpy arrays, made from the signatures and
contracts that the build reads from the public headers (_signatures).

Each operation takes array-likes of records and broadcasts them over their
leading dimensions: vectors (..., 3), matrices (..., 3, 3) row by row as
KORVAL_MATRIX, quaternions (..., 4) as KORVAL_QUAT, scalars (...); a text
argument is a str.  It returns new float64 arrays (a tuple when the C
function has several outputs), record for record exactly the bits of the C
function, computed in C++ loops with the GIL released.  Inputs are never
written.
"""
import inspect

import numpy as np

from . import _korval
from ._signatures import CONTRACTS, OPERATIONS, SIGNATURES

# Record kinds: the trailing shape and element type of each.
_CORE = {"s": (), "i": (), "v": (3,), "f": (3,), "m": (3, 3), "q": (4,), "o": (21,)}
_DTYPE = {"i": np.intc, "f": np.float32}
_SHAPE_TEXT = {"s": "(...)", "i": "(...) of integers", "v": "(..., 3)", "f": "(..., 3) of float32",
               "m": "(..., 3, 3)", "q": "(..., 4)", "o": "(..., 21) or an OrbitRecord", "t": "a str"}
_INT_RANGE = np.iinfo(np.intc)


def _records(name, kind, argument, value):
    """value as an array of records of kind, its leading shape checked."""
    if kind == "o" and hasattr(value, "as_array"):
        value = value.as_array()
    if kind == "i":
        x = np.asarray(value)
        if x.dtype != np.bool_ and not np.issubdtype(x.dtype, np.integer):
            raise ValueError(f"{name}: {argument} must be integers, not {x.dtype}")
        if x.size and (x.min() < _INT_RANGE.min or x.max() > _INT_RANGE.max):
            raise ValueError(f"{name}: {argument} does not fit a C int")
        return x.astype(np.intc)
    x = np.asarray(value, dtype=_DTYPE.get(kind, np.float64))
    core = _CORE[kind]
    if x.shape[x.ndim - len(core):] != core or x.ndim < len(core):
        raise ValueError(f"{name}: {argument} must have the shape {_SHAPE_TEXT[kind]}, not {x.shape}")
    return x


def _leading(x, kind):
    return x.shape[:x.ndim - len(_CORE[kind])]


def broadcast_records(name, kinds, arguments, values):
    """The values as C-contiguous (n, ...) stacks over their common leading
    shape, and that shape; a clear ValueError when they do not broadcast."""
    arrays = [_records(name, k, a, v) for k, a, v in zip(kinds, arguments, values)]
    shapes = [_leading(x, k) for x, k in zip(arrays, kinds)]
    try:
        batch = np.broadcast_shapes(*shapes)
    except ValueError:
        described = ", ".join(f"{a} {s}" for a, s in zip(arguments, shapes))
        raise ValueError(f"{name}: the leading shapes do not broadcast: {described}") from None
    stacks = [np.ascontiguousarray(np.broadcast_to(x, batch + _CORE[k])).reshape((-1,) + _CORE[k])
              for x, k in zip(arrays, kinds)]
    return stacks, batch


def shaped(results, batch):
    """Kernel results reshaped to the leading shape; a 0-d result becomes a
    numpy scalar.  One result alone, several as a tuple."""
    out = tuple(r.reshape(batch + r.shape[1:])[()] for r in results)
    return out[0] if len(out) == 1 else out


def _argument_text(ins):
    return ", ".join(f"{a} {_SHAPE_TEXT[k]}" for k, a in ins)


def _docstring(name, ins, outs):
    arguments = ", ".join(a for _, a in ins)
    results = ", ".join(a for _, a in outs)
    returned = ", ".join(f"{a} {_SHAPE_TEXT[k].replace(' or an OrbitRecord', '')}" for k, a in outs)
    python = (f"Arrays: {_argument_text(ins)}, broadcast over their leading dimensions"
              if ins else "Without inputs: `shape` gives the leading shape of the result")
    python += (f"; returns {returned}, new {'int' if all(k == 'i' for k, _ in outs) else 'float64'} arrays"
               " that share no memory with the inputs, so the C contract's rules on aliasing do not apply.")
    if any(k == "i" for k, _ in outs) and not all(k == "i" for k, _ in outs):
        python += " Integer results are C ints."
    python += " Elements that the C function leaves unwritten are NaN."
    if any(k == "f" for k, _ in ins):
        python += " Float inputs are converted to float32 first (rounded to nearest)."
    return f"{name}({arguments}) -> {results}\n\nKORVAL_{name}: {CONTRACTS[name]}\n\n{python}"


def _text(name, argument, value):
    if not isinstance(value, str):
        raise TypeError(f"{name}: {argument} must be a str, not {type(value).__name__}")
    return value


def _operation(name):
    ins, outs = SIGNATURES[name]
    kernel = getattr(_korval, name)
    arguments = [a for _, a in ins]
    records = [(k, a) for k, a in ins if k != "t"]

    if not ins:
        def op(shape=()):
            batch = tuple(np.broadcast_shapes(shape))
            return shaped(kernel(int(np.prod(batch, dtype=np.int64))), batch)
    else:
        def op(*values, **named):
            bound = dict(zip(arguments, bind_arguments(name, arguments, values, named)))
            stacks, batch = broadcast_records(name, [k for k, _ in records], [a for _, a in records],
                                              [bound[a] for _, a in records])
            texts = [_text(name, a, bound[a]) for k, a in ins if k == "t"]
            return shaped(kernel(*stacks, *texts), batch)

    op.__name__ = op.__qualname__ = name
    op.__doc__ = _docstring(name, ins, outs)
    if ins:
        op.__signature__ = inspect.Signature(
            [inspect.Parameter(a, inspect.Parameter.POSITIONAL_OR_KEYWORD) for a in arguments])
    op.__module__ = "korval"
    return op


def bind_arguments(name, arguments, values, named):
    """Positional and keyword values in the order of arguments."""
    if len(values) > len(arguments):
        raise TypeError(f"{name}() takes {len(arguments)} arguments, {len(values)} given")
    bound = dict(zip(arguments, values))
    for key, value in named.items():
        if key not in arguments or key in bound:
            raise TypeError(f"{name}() got an unexpected or repeated argument {key!r}")
        bound[key] = value
    missing = [a for a in arguments if a not in bound]
    if missing:
        raise TypeError(f"{name}() missing arguments: {', '.join(missing)}")
    return [bound[a] for a in arguments]


def operations():
    """Every operation by its name."""
    return {name: _operation(name) for name in OPERATIONS}
