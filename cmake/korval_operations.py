"""The list of korval's operations and its Python layer, generated from the
public headers.

Usage: korval_operations.py OUTPUT_DIR STUB_TEMPLATE HEADER...

Every function that a header declares with KORVAL_API is an operation; its
contract is the comment directly above its declaration, its parameters are
read from the declaration.  A pointer to a non-const record is written by
the function; one marked /* in-out */ is read first and written after.
Writes, each file only when its text changes, so that an unchanged header
rebuilds nothing:

  OUTPUT_DIR/korval_operations.inc  KORVAL_OPERATION(name) for each
                                    operation, in the headers' order
  OUTPUT_DIR/python/_signatures.py  the list, the C declarations, the Python
                                    signatures and the contracts
  OUTPUT_DIR/python/__init__.pyi    STUB_TEMPLATE with the operations' stubs
                                    in place of its line "# @OPERATIONS@"
  OUTPUT_DIR/python/kernels.inc     the extension's kernel of each operation

Standard library only: the build runs it with its own python3.
"""
import os
import pathlib
import re
import sys

# A contract comment, then the declaration on the next line.
DECLARATION = re.compile(
    r"/\*(?P<comment>(?:(?!\*/).)*)\*/[ \t]*\n"
    r"KORVAL_API[ \t]+(?P<returns>[A-Za-z_][\w \t*]*?)[ \t]*\bKORVAL_(?P<name>\w+)\s*"
    r"\((?P<parameters>[^)]*)\)\s*;",
    re.S)
IN_OUT = re.compile(r"/\*\s*in-out\s*\*/")

# Each C parameter type: its record kind and whether the function reads or
# writes it.  Kinds: s double, i int, f three floats, t a NUL-terminated
# text, v vector, m matrix, q quaternion, o orbit record.
PARAMETER_TYPES = {
    "const KORVAL_VECTOR *": ("v", "in"), "KORVAL_VECTOR *": ("v", "out"),
    "const KORVAL_MATRIX *": ("m", "in"), "KORVAL_MATRIX *": ("m", "out"),
    "const KORVAL_QUAT *": ("q", "in"), "KORVAL_QUAT *": ("q", "out"),
    "const KORVAL_ORBIT_MODEL *": ("o", "in"),
    "const double *": ("s", "in"), "const double": ("s", "in"), "double *": ("s", "out"),
    "const int *": ("i", "in"),
    "const float *": ("f", "in"),
    "const char *": ("t", "in"),
}
RETURN_TYPES = {"void": None, "double": "s", "int": "i"}
# The Python name of a returned value.
RESULT = "result"

# The extension's kind and C++ record type of each record kind.
KERNEL_KINDS = {"s": "Scalar", "i": "Flag", "f": "Floats", "v": "Vector", "m": "Matrix", "q": "Quaternion",
                "o": "Orbit"}
RECORD_TYPES = {"s": "double", "i": "int", "f": "std::array<float, 3>", "v": "KORVAL_VECTOR",
                "m": "KORVAL_MATRIX", "q": "KORVAL_QUAT", "o": "KORVAL_ORBIT_MODEL"}

# Stub annotations of arguments and results by kind.
STUB_ARGUMENTS = {"o": "Union[OrbitRecord, ArrayLike]", "t": "str"}
STUB_RESULTS = {"i": "Ints"}


class HeaderError(Exception):
    pass


def contract_text(comment):
    """The text of a comment without its frame: the " * " that starts each
    continuation line, the space after the opening and the closing mark."""
    lines = []
    for i, line in enumerate(comment.split("\n")):
        if i > 0:
            line = re.sub(r"^[ \t]*\*", "", line, count=1)
        lines.append((line[1:] if line.startswith(" ") else line).rstrip())
    return "\n".join(lines).strip("\n")


def parameter(text, where):
    """(C type, name, role) of one declared parameter."""
    in_out = bool(IN_OUT.search(text))
    text = IN_OUT.sub(" ", text)
    if "/*" in text:
        raise HeaderError(f"{where}: a comment other than /* in-out */ in the parameter '{text.strip()}'")
    tokens = re.findall(r"\w+|\*", text)
    if len(tokens) < 2 or not re.fullmatch(r"[A-Za-z_]\w*", tokens[-1]):
        raise HeaderError(f"{where}: an unnamed or unreadable parameter '{text.strip()}'")
    words = [t for t in tokens[:-1] if t != "*"]
    stars = tokens[:-1].count("*")
    ctype = " ".join(words) + (" " + "*" * stars if stars else "")
    if ctype not in PARAMETER_TYPES:
        raise HeaderError(f"{where}: the parameter type '{ctype}' is not one the Python layer knows")
    role = PARAMETER_TYPES[ctype][1]
    if in_out:
        if role != "out":
            raise HeaderError(f"{where}: /* in-out */ on '{ctype}', which the function cannot write")
        role = "in-out"
    return ctype, tokens[-1], role


def parse(header):
    """The operations that header declares, in order: dicts of name, header,
    returns, parameters, contract."""
    text = pathlib.Path(header).read_text(encoding="utf-8")
    found = []
    for match in DECLARATION.finditer(text):
        name = match["name"]
        where = f"{header}: KORVAL_{name}"
        returns = " ".join(match["returns"].split())
        if returns not in RETURN_TYPES:
            raise HeaderError(f"{where}: the return type '{returns}' is not one the Python layer knows")
        listed = match["parameters"].strip()
        parameters = [] if listed in ("", "void") else [parameter(p, where) for p in listed.split(",")]
        names = [p[1] for p in parameters]
        if RESULT in names and returns != "void":
            raise HeaderError(f"{where}: a parameter named '{RESULT}', the name of the returned value")
        if sum(1 for p in parameters if p[0] == "const char *") > 1:
            raise HeaderError(f"{where}: more than one text parameter")
        found.append({"name": name, "header": os.path.basename(header), "returns": returns,
                      "parameters": parameters, "contract": contract_text(match["comment"])})
    declared = len(re.findall(r"^KORVAL_API\b", text, re.M))
    if declared != len(found):
        raise HeaderError(f"{header}: {declared} declarations with KORVAL_API, {len(found)} of them with a "
                          "contract comment directly above: every exported function needs its contract")
    return found


def python_signature(op):
    """(inputs, outputs), each ((kind, name), ...): what the Python function
    takes and what it returns, in the C order, the returned value last."""
    ins = tuple((PARAMETER_TYPES[t][0], n) for t, n, role in op["parameters"] if role != "out")
    outs = tuple((PARAMETER_TYPES[t][0], n) for t, n, role in op["parameters"] if role != "in")
    if RETURN_TYPES[op["returns"]]:
        outs += ((RETURN_TYPES[op["returns"]], RESULT),)
    return ins, outs


# --- the generated files ---------------------------------------------------

def source_note(headers):
    names = " and ".join(f"include/{os.path.basename(h)}" for h in headers)
    return f"Generated from {names} by cmake/korval_operations.py; do not edit."


def operations_inc(ops, headers):
    lines = ["/* The operations of korval, one KORVAL_OPERATION(name) each in the order of",
             " * the public headers (name without KORVAL_): define KORVAL_OPERATION, then",
             " * include this file.",
             f" * {source_note(headers)} */"]
    lines += [f"KORVAL_OPERATION({op['name']})" for op in ops]
    return "\n".join(lines) + "\n"


def python_module(ops, headers):
    def table(value_of):
        return "{\n" + "".join(f"    {op['name']!r}: {value_of(op)!r},\n" for op in ops) + "}"

    contracts = "{\n" + "".join(f"    {op['name']!r}: {op['contract']!r},\n" for op in ops) + "}"
    return f'''"""The operations of korval as its public headers declare them.

{source_note(headers)}
"""

# The operations in the headers' order, the C names without KORVAL_.
OPERATIONS = {tuple(op['name'] for op in ops)!r}

# name: ((C type, parameter, role), ...), role "in", "out" or "in-out".
PARAMETERS = {table(lambda op: tuple(op['parameters']))}

# name: the C return type.
RETURNS = {table(lambda op: op['returns'])}

# name: ((kind, argument), ...), ((kind, output), ...), the Python function's
# inputs and results in the C order, a returned value last as {RESULT!r}.
# Kinds: s double, i int, f three floats, t text, v vector, m matrix,
# q quaternion, o orbit record.
SIGNATURES = {table(python_signature)}

# name: the contract, the comment above the declaration.
CONTRACTS = {contracts}
'''


def stub(op):
    ins, outs = python_signature(op)
    if ins:
        arguments = ", ".join(f"{n}: {STUB_ARGUMENTS.get(k, 'ArrayLike')}" for k, n in ins)
    else:
        arguments = "shape: Union[int, Sequence[int]] = ..."
    results = [STUB_RESULTS.get(k, "Floats") for k, _ in outs]
    returned = results[0] if len(results) == 1 else f"Tuple[{', '.join(results)}]"
    return f"def {op['name']}({arguments}) -> {returned}: ..."


def stubs(ops, template, headers):
    text = pathlib.Path(template).read_text(encoding="utf-8")
    marker = "# @OPERATIONS@\n"
    if text.count(marker) != 1:
        raise HeaderError(f"{template}: needs the line '{marker.strip()}' once")
    generated = f"# The operations: {source_note(headers)}\n" + "".join(stub(op) + "\n" for op in ops)
    return text.replace(marker, generated)


def kernel(op):
    """The def_kernel statement of one operation: its lambda takes each
    input record by reference and each output by pointer, and passes them
    to the C function as its declaration takes them."""
    name = op["name"]
    ins, outs = python_signature(op)
    records = [(k, n) for k, n in ins if k != "t"]
    text = [n for k, n in ins if k == "t"]
    given = {n: f"{n}_given" for t, n, role in op["parameters"] if role == "in-out"}
    lambda_parameters = ([f"const char *{n}" for n in text]
                         + [f"const {RECORD_TYPES[k]} &{given.get(n, n)}" for k, n in records]
                         + [f"{RECORD_TYPES[k]} *{n}" for k, n in outs])
    arguments = []
    for ctype, n, role in op["parameters"]:
        kind = PARAMETER_TYPES[ctype][0]
        if role != "in" or kind == "t":
            arguments.append(n)
        elif kind == "f":
            arguments.append(f"{n}.data()")
        elif ctype.endswith("*"):
            arguments.append(f"&{n}")
        else:
            arguments.append(n)
    call = f"KORVAL_{name}({', '.join(arguments)})"
    body = [f"*{n} = {given[n]};" for n in given]
    body.append(f"*{RESULT} = {call};" if RETURN_TYPES[op["returns"]] else f"{call};")
    define = f"def_text_kernel(extension, \"{name}\", \"{text[0]}\"" if text else f"def_kernel(extension, \"{name}\""
    in_kinds = ", ".join(KERNEL_KINDS[k] for k, _ in records)
    out_kinds = ", ".join(KERNEL_KINDS[k] for k, _ in outs)
    return (f"{define}, In<{in_kinds}>{{}}, Out<{out_kinds}>{{}},\n"
            f"    []({', '.join(lambda_parameters)}) {{ {' '.join(body)} }});\n")


def kernels(ops, headers):
    return (f"// The kernel of every operation, for define_operations.\n// {source_note(headers)}\n"
            + "".join(kernel(op) for op in ops))


def write_if_changed(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    if path.exists() and path.read_text(encoding="utf-8") == text:
        return
    temporary = path.with_name(path.name + ".tmp")
    temporary.write_text(text, encoding="utf-8")
    os.replace(temporary, path)


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    out, template, headers = pathlib.Path(argv[1]), argv[2], argv[3:]
    try:
        ops = [op for header in headers for op in parse(header)]
        names = [op["name"] for op in ops]
        repeated = sorted({n for n in names if names.count(n) > 1})
        if repeated:
            raise HeaderError(f"declared more than once: {', '.join(repeated)}")
        files = {
            out / "korval_operations.inc": operations_inc(ops, headers),
            out / "python" / "_signatures.py": python_module(ops, headers),
            out / "python" / "__init__.pyi": stubs(ops, template, headers),
            out / "python" / "kernels.inc": kernels(ops, headers),
        }
    except HeaderError as e:
        print(f"korval_operations.py: {e}", file=sys.stderr)
        return 1
    for path, text in files.items():
        write_if_changed(path, text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
