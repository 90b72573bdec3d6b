#!/usr/bin/env python3
"""Builds the benchmark comparison table from one korval_bench run and one
callgrind run of korval_count.

  make_table.py TIMINGS.json COUNT_DIR BUILD_DIR OUT.md

TIMINGS.json is Google Benchmark's JSON output with repetitions and
aggregates (the medians are used); COUNT_DIR holds korval_count's standard
output (bounds.tsv) and callgrind's dumps (cg.out.*), one per case;
BUILD_DIR is the benchmark build tree (its CMakeCache names the compiler).
"""

import glob
import json
import math
import os
import platform
import re
import subprocess
import sys
import time

NOISE = 0.05        # timings closer than this are decided by instruction counts
EIGEN_SLACK = 1.5   # elementary operations: within this factor of Eigen
GLIBC_SLACK = 1.3   # korval's own elementary functions: within this factor of glibc's
BOUND_SLACK = 1.5   # every operation: within this factor of its bound


def read_timings(path):
    """Median real time per call in ns, keyed by (operation, implementation)."""
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    out = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") == "median":
            op, impl = b["run_name"].split("|", 1)
            out[(op, impl)] = b["real_time"] * scale[b["time_unit"]]
    return out


def read_counts(directory):
    """Instructions per call net of the empty loop, keyed like the timings;
    and the bound lines of korval_count, in case order."""
    calls, bounds = None, []
    for line in open(os.path.join(directory, "bounds.tsv")):
        f = line.rstrip("\n").split("\t")
        if f[0] == "calls":
            calls = int(f[1])
        elif f[0] == "bound":
            bounds.append({"op": f[1], "group": f[2], "flops": int(f[3]),
                           "libm": f[4].split(), "breakdown": f[5], "floor": f[6] if len(f) > 6 else ""})
    raw = {}
    for dump in glob.glob(os.path.join(directory, "cg.out.*")):
        text = open(dump, errors="replace").read()
        name = re.search(r"^desc: Trigger: Client Request: (.*)$", text, re.M)
        total = re.search(r"^summary: (\d+)$", text, re.M)
        if name and total and "|" in name.group(1):  # not the dump at program exit
            op, impl = name.group(1).split("|", 1)
            raw[(op, impl)] = int(total.group(1)) / calls
    loop = raw.pop(("(loop)", "loop"))
    return {k: v - loop for k, v in raw.items()}, bounds


def family(impl):
    return impl.split(" ", 1)[0]


def fmt_ns(x):
    return "—" if x is None else (f"{x:.2f}" if x < 10 else f"{x:.1f}" if x < 100 else f"{x:.0f}")


def fmt_i(x):
    return "—" if x is None else f"{max(x, 0.0):.0f}"


def faster(k, p):
    """Whether korval beats a peer: by time, or by instructions when the two
    timings lie within the noise band of each other."""
    if abs(k["ns"] / p["ns"] - 1.0) <= NOISE and k["i"] is not None and p["i"] is not None:
        return k["i"] < p["i"], True
    return k["ns"] < p["ns"], False


def judge(group, k, erfa, eigen, glibc):
    """The time target of one row as text, and whether it is met."""
    marks, ok = [], True
    if group == "math":
        within = k["ns"] <= GLIBC_SLACK * glibc["ns"]
        return within, (f"{'≤' if within else '>'}1.3×glibc ({k['ns'] / glibc['ns']:.2f}; glibc "
                        f"{fmt_ns(glibc['ns'])} ns, {fmt_i(glibc['i'])} instr)")
    if group == "whole":
        for name, peer in (("ERFA", erfa), ("Eigen", eigen)):
            if peer:
                won, by_i = faster(k, peer)
                ok &= won
                marks.append(f"{'<' if won else '>'}{name}{' (instr)' if by_i else ''}")
    else:
        if erfa:
            won, by_i = faster(k, erfa)
            ok &= won
            marks.append(f"{'<' if won else '>'}ERFA{' (instr)' if by_i else ''}")
        if eigen:
            within = k["ns"] <= EIGEN_SLACK * eigen["ns"]
            ok &= within
            marks.append(f"{'≤' if within else '>'}1.5×Eigen")
    return ok, " ".join(marks) if marks else "no peer"


def judge_instructions(group, k, erfa, eigen):
    """The time target's rule applied to instructions per call: None when
    the operation has no peer or a count is missing."""
    peers = [p for p in (erfa, eigen) if p]
    if not peers or k["i"] is None or any(p["i"] is None for p in peers):
        return None
    if group == "whole":
        return all(k["i"] < p["i"] for p in peers)
    return (not erfa or k["i"] < erfa["i"]) and (not eigen or k["i"] <= EIGEN_SLACK * eigen["i"])


def machine(build_dir):
    lscpu = subprocess.run(["lscpu"], capture_output=True, text=True).stdout

    def field(name):
        found = re.search(rf"^{name}:\s*(.*)$", lscpu, re.M)
        return found.group(1).strip() if found else None

    model = field("Model name")
    details = [f"{k.lower()} {field(k)}" for k in ("CPU family", "Model", "Stepping") if field(k)]
    if field("Hypervisor vendor"):
        details.append(f"{field('Hypervisor vendor')} guest")
    cache = open(os.path.join(build_dir, "CMakeCache.txt")).read()
    cxx = re.search(r"^CMAKE_CXX_COMPILER:\w+=(.*)$", cache, re.M).group(1)
    flags = re.search(r"^CMAKE_CXX_FLAGS_RELEASE:\w+=(.*)$", cache, re.M).group(1)
    version = subprocess.run([cxx, "--version"], capture_output=True, text=True).stdout.splitlines()[0]
    # The flags libkorval itself was compiled with, warnings left out.
    ninja = open(os.path.join(build_dir, "build.ninja")).read()
    library = re.search(r"korval\.dir/korval_general\.cpp\.o: .*\n(?:  .*\n)*?  FLAGS = (.*)", ninja)
    library_flags = " ".join(f for f in library.group(1).split() if not f.startswith("-W")) if library else "?"
    return {
        "library": library_flags,
        "cpu": f"{model or platform.processor()} ({', '.join(details)})",
        "cores": os.cpu_count(),
        "compiler": f"{version}, {flags} -ffp-contract=off",
        "host": platform.node(),
    }


def bound_text(b, libm_cost):
    total = b["flops"] + sum(libm_cost[f] for f in b["libm"])
    calls = "".join(f" + {f} {libm_cost[f]:.0f}" for f in b["libm"])
    return total, f"{total:.0f} = {b['flops']}{calls} ({b['breakdown']})"


def main(timings_path, count_dir, build_dir, out_path):
    times = read_timings(timings_path)
    counts, bounds = read_counts(count_dir)
    libm_cost = {b["op"].split(" ", 1)[1]: counts[(b["op"], "ref")]
                 for b in bounds if b["group"] == "reference" and (b["op"], "ref") in counts}
    impls = {}
    for (op, impl), ns in times.items():
        impls.setdefault(op, {})[family(impl)] = {"name": impl.split(" ", 1)[-1], "ns": ns,
                                                  "i": counts.get((op, impl))}

    rows, met_time, met_bound, n_rows, ratios = [], 0, 0, 0, []
    met_instr, n_peered = 0, 0
    for b in bounds:
        if b["group"] == "reference" or b["op"] not in impls:
            continue
        row = impls[b["op"]]
        k, erfa, eigen, glibc = row["korval"], row.get("ERFA"), row.get("Eigen"), row.get("glibc")
        best = min((p["ns"] for p in (erfa, eigen, glibc) if p), default=None)
        ok, marks = judge(b["group"], k, erfa, eigen, glibc)
        if not ok and b["floor"]:
            marks += ", floor (see Floors)"
        total, btext = bound_text(b, libm_cost)
        within = total > 0 and k["i"] <= BOUND_SLACK * total
        by_instr = judge_instructions(b["group"], k, erfa, eigen)
        if by_instr is not None:
            n_peered += 1
            met_instr += by_instr
        n_rows += 1
        met_time += ok
        met_bound += within
        if best:
            ratios.append(k["ns"] / best)

        def peer(p):
            return "—" if not p else f"{fmt_ns(p['ns'])} `{p['name']}`"

        rows.append("| `{}` | {} | {} | {} | {} | {} | {} | {} | {} | {} | {} | {} {} | {} |".format(
            b["op"], b["group"], fmt_ns(k["ns"]), peer(erfa), peer(eigen),
            "—" if best is None else f"{k['ns'] / best:.2f}",
            fmt_i(k["i"]), fmt_i(erfa and erfa["i"]), fmt_i(eigen and eigen["i"]), fmt_i(total),
            f"{k['i'] / total:.2f}" if total else "—", "✓" if ok else "✗", marks,
            "—" if by_instr is None else "✓" if by_instr else "✗"))

    m = machine(build_dir)
    geo = math.exp(sum(math.log(r) for r in ratios) / len(ratios)) if ratios else float("nan")
    libm = ", ".join(f"{f} {c:.0f}" for f, c in libm_cost.items())
    with open(out_path, "w") as out:
        out.write(f"""# korval benchmarks, {time.strftime('%Y-%m-%d')}

- machine: {m['cpu']}, {m['cores']} cores (`{m['host']}`)
- compiler: {m['compiler']}; libkorval: `{m['library']}`
- times: median of 5 repetitions of Google Benchmark, ns per call, all implementations in one run
- instructions: callgrind, per call as the caller pays them (argument set-up, call, PLT, body), net of
  the empty loop; korval's elementary functions cost {libm} instructions per call on the ring's inputs
- bound: the multiplications, additions, negations, divisions, square roots and comparisons that the
  algorithm needs, plus its library calls at the cost above (copies count one per element written)
- targets: `whole` jobs must beat every peer; `elementary` operations must beat ERFA and stay within
  1.5× Eigen; korval's own `math` functions within 1.3× glibc's; every operation within 1.5× its bound. Timings within {NOISE:.0%} of each other are
  decided by instruction counts, marked "(instr)"; the last column applies the same targets to the
  instruction counts alone

Time targets met: {met_time} of {n_rows}; the same targets in instructions per call: {met_instr} of the
{n_peered} operations with a peer; instruction bounds met: {met_bound} of {n_rows};
geometric mean of korval ÷ best peer: {geo:.2f}.

| operation | target | korval ns | ERFA ns | Eigen ns | korval ÷ best peer | korval instr | ERFA instr | Eigen instr | bound | korval ÷ bound | time target | in instr |
|---|---|---|---|---|---|---|---|---|---|---|---|---|
""")
        out.write("\n".join(rows) + "\n")
        # Bounds are long: list them under the table, one per operation.
        out.write("\n## Bounds\n\n| operation | bound |\n|---|---|\n")
        for b in bounds:
            if b["group"] != "reference":
                out.write(f"| `{b['op']}` | {bound_text(b, libm_cost)[1]} |\n")
        floors = [b for b in bounds if b["floor"]]
        if floors:
            out.write("\n## Floors\n\nWhere the work an operation must do keeps it from its time target, "
                      "the least that work costs in instructions per call:\n\n"
                      "| operation | korval instr | floor |\n|---|---|---|\n")
            for b in floors:
                out.write(f"| `{b['op']}` | {fmt_i(counts.get((b['op'], 'korval')))} | {b['floor']} |\n")


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
