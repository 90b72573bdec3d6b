"""The Python layer made from the public headers: the list of operations and
every docstring's contract against the headers as they are now, read here
without the generator; the installed generated files against a fresh run
of the generator; an edited contract reaching the generated docstring."""
import importlib.util
import pathlib
import re
import subprocess
import sys

import pytest

import korval

ROOT = pathlib.Path(__file__).resolve().parents[2]
PACKAGE = pathlib.Path(korval.__file__).parent
HEADERS = [ROOT / "include" / "korval_general_public.h", ROOT / "include" / "korval_special_public.h"]
GENERATOR = ROOT / "cmake" / "korval_operations.py"
STUB_TEMPLATE = ROOT / "python" / "korval" / "__init__.pyi.in"


def _comment_above(lines, i):
    """The text of the comment that ends on the line above line i, without
    its /*, */ and the ' * ' of its continuation lines."""
    end = i - 1
    assert lines[end].rstrip().endswith("*/"), f"no comment directly above: {lines[i]}"
    start = end
    while "/*" not in lines[start]:
        start -= 1
    block = lines[start:end + 1]
    block[-1] = block[-1].rstrip()[:-2]
    block[0] = block[0].split("/*", 1)[1]
    text = [block[0][1:] if block[0].startswith(" ") else block[0]]
    text += [re.sub(r"^\s*\* ?", "", line) for line in block[1:]]
    return "\n".join(line.rstrip() for line in text).strip("\n")


def header_contracts(headers=HEADERS):
    """(name, contract) of every function declared with KORVAL_API, in order."""
    found = []
    for header in headers:
        lines = pathlib.Path(header).read_text().splitlines()
        for i, line in enumerate(lines):
            declared = re.match(r"KORVAL_API\s.*?\bKORVAL_(\w+)\s*\(", line)
            if declared:
                found.append((declared[1], _comment_above(lines, i)))
    return found


CONTRACTS = header_contracts()


def test_the_package_has_the_operations_of_the_headers_in_their_order():
    assert korval.OPERATIONS == tuple(name for name, _ in CONTRACTS)
    assert set(korval.OPERATIONS) <= set(korval.__all__)


@pytest.mark.parametrize("name, contract", CONTRACTS, ids=[name for name, _ in CONTRACTS])
def test_the_docstring_holds_the_header_contract(name, contract):
    doc = getattr(korval, name).__doc__
    _, marker, rest = doc.partition(f"\n\nKORVAL_{name}: ")
    assert marker, f"{name}: the docstring does not quote KORVAL_{name}"
    # The contract, then one paragraph on the Python function.
    assert rest.rsplit("\n\n", 1)[0] == contract


def _generate(out, headers, template=STUB_TEMPLATE):
    return subprocess.run([sys.executable, str(GENERATOR), str(out), str(template), *map(str, headers)],
                          capture_output=True, text=True)


def _module(path):
    spec = importlib.util.spec_from_file_location("generated_signatures", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def test_the_installed_layer_is_what_the_headers_give_now(tmp_path):
    assert _generate(tmp_path, HEADERS).returncode == 0
    for name in ("_signatures.py", "__init__.pyi"):
        assert (PACKAGE / name).read_text() == (tmp_path / "python" / name).read_text(), \
            f"{name} is stale: rebuild the package"


def test_an_edited_contract_changes_its_docstring_and_nothing_else(tmp_path):
    headers = []
    for header in HEADERS:
        copy = tmp_path / header.name
        copy.write_text(header.read_text().replace(
            "/* Sets all three components of v to fill. */",
            "/* Sets all three components of v to fill,\n * an edited contract. */"))
        headers.append(copy)
    assert _generate(tmp_path / "out", headers).returncode == 0
    edited = _module(tmp_path / "out" / "python" / "_signatures.py")
    assert edited.CONTRACTS["initialize_vector"] == "Sets all three components of v to fill,\nan edited contract."
    assert dict(edited.CONTRACTS, initialize_vector=None) == dict(
        _module(PACKAGE / "_signatures.py").CONTRACTS, initialize_vector=None)
    assert dict(header_contracts(headers))["initialize_vector"] == edited.CONTRACTS["initialize_vector"]


@pytest.mark.parametrize("declaration, message", [
    ("KORVAL_API void KORVAL_bare(KORVAL_VECTOR *v);", "contract comment directly above"),
    ("/* Unknown record. */\nKORVAL_API void KORVAL_odd(const long *x);", "'const long *' is not one"),
    ("/* Reads what it cannot write. */\nKORVAL_API void KORVAL_odd(const KORVAL_VECTOR *v /* in-out */);",
     "cannot write"),
    ("/* Two texts. */\nKORVAL_API int KORVAL_odd(const char *a, const char *b);", "more than one text"),
    ("/* Again. */\nKORVAL_API void KORVAL_add_vectors(KORVAL_VECTOR *v);", "declared more than once"),
])
def test_a_declaration_the_layer_cannot_make_stops_the_build(tmp_path, declaration, message):
    header = tmp_path / "extra.h"
    header.write_text(f"#ifndef EXTRA_H\n#define EXTRA_H\n\n{declaration}\n\n#endif\n")
    done = _generate(tmp_path / "out", HEADERS + [header])
    assert done.returncode == 1 and message in done.stderr, done.stderr
