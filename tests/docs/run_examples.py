"""Runs every runnable fenced block of the README and of docs/ as a user
would, and fails when one of them exits with another status than 0.

A block is runnable when its fence names the language sh, c or python and
its info string does not hold the word norun (```sh norun).  Each
document's blocks run in order in a scratch folder of their own, so that a
block may use what an earlier one of the same document wrote; the folder
holds links to the tree's top-level entries (examples/, include/,
build/, ...), so that the blocks' paths are those of the repository root,
and nothing else of the tree is writable to them.  When this runs as root,
the blocks run as the unprivileged user nobody.  The built programs
(BUILD/point, BUILD/mt) and the Python package's venv come first on PATH.

- sh: run with bash -e -o pipefail.
- python: run with the venv's python3.
- c: saved under the file name that its info string gives (```c host.c),
  else block-N.c, compiled as C99 against the tree's headers and the
  build's libkorval and libkorval_mt, and run.

    run_examples.py --source ROOT --build BUILD [DOCUMENT...]

The package's venv is made (or brought up to date) first with
ROOT/scripts/python-package, as root when this runs as root.
"""
import argparse
import os
import pathlib
import pwd
import re
import shutil
import subprocess
import sys
import tempfile

RUNNABLE = ("sh", "c", "python")
NO_RUN = "norun"
FENCE = re.compile(r"^(?P<indent>\s*)(?P<fence>```+)(?P<info>.*)$")
BLOCK_SECONDS = 600
USER = "nobody"


class Block:
    def __init__(self, document, line, language, words, text):
        self.document, self.line, self.language, self.words, self.text = document, line, language, words, text

    @property
    def place(self):
        return f"{self.document}:{self.line}"


def blocks_of(path, name):
    """The fenced blocks of a Markdown file, runnable or not, with their
    indentation (a block inside a list item) taken off."""
    found = []
    lines = path.read_text(encoding="utf-8").splitlines()
    k = 0
    while k < len(lines):
        opening = FENCE.match(lines[k])
        if not opening:
            k += 1
            continue
        indent, fence = opening["indent"], opening["fence"]
        words = opening["info"].split()
        body = []
        k += 1
        while k < len(lines) and not (lines[k].strip().startswith(fence) and lines[k].strip().strip("`") == ""):
            body.append(lines[k][len(indent):] if lines[k].startswith(indent) else lines[k].lstrip())
            k += 1
        if k == len(lines):
            raise SystemExit(f"{name}:{len(lines)}: a fence opened and never closed")
        start = k - len(body)
        found.append(Block(name, start, words[0] if words else "", words[1:], "\n".join(body) + "\n"))
        k += 1
    return found


def runnable(block):
    return block.language in RUNNABLE and NO_RUN not in block.words


class Runner:
    """Runs commands in a scratch folder as the unprivileged user."""

    def __init__(self, source, build, venv):
        self.source, self.build, self.venv = source, build, venv
        self.as_user = []
        self.uid = self.gid = None
        if os.geteuid() == 0:
            user = pwd.getpwnam(USER)
            self.uid, self.gid = user.pw_uid, user.pw_gid
            self.as_user = ["setpriv", f"--reuid={self.uid}", f"--regid={self.gid}", "--clear-groups"]
            if not self.user_reads():
                # The tree lies where the user cannot read (a clone in /root):
                # let it read, and only read, what root may.
                self.as_user += ["--inh-caps=+dac_read_search", "--ambient-caps=+dac_read_search"]
                if not self.user_reads():
                    raise SystemExit(f"{USER} cannot read {source}, {build} and {venv}, even with the capability "
                                     "to read any file")
                print(f"run_examples: {USER} reads the tree through CAP_DAC_READ_SEARCH", flush=True)
        self.path = os.pathsep.join([str(build / "point"), str(build / "mt"), str(venv / "bin"),
                                     "/usr/local/bin", "/usr/bin", "/bin"])

    def user_reads(self):
        """Whether the user can read the tree and run what it built (by
        opening them: access(2) leaves out the capabilities)."""
        probes = [["cat", str(self.source / "README.md"), str(self.source / "include" / "korval_special_public.h")],
                  [str(self.build / "point" / "korval-point"), "--version"],
                  [str(self.venv / "bin" / "python3"), "-c", "import korval"]]
        return all(subprocess.run(self.as_user + probe, cwd="/", stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  check=False).returncode == 0 for probe in probes)

    def scratch(self, name):
        folder = pathlib.Path(tempfile.mkdtemp(prefix=f"korval-docs-{name}-"))
        for entry in self.source.iterdir():
            if entry.name != ".git":
                (folder / entry.name).symlink_to(entry)
        (folder / ".config").mkdir()
        if self.uid is not None:
            for path in (folder, folder / ".config"):
                os.chown(path, self.uid, self.gid)
        return folder

    def run(self, command, folder):
        env = {"PATH": self.path, "HOME": str(folder), "LC_ALL": "C.UTF-8", "MPLBACKEND": "Agg",
               "MPLCONFIGDIR": str(folder / ".config"), "TMPDIR": str(folder)}
        for name in ("KORVAL_EPHEMERIS",):
            if name in os.environ:
                env[name] = os.environ[name]
        return subprocess.run(self.as_user + command, cwd=folder, env=env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=BLOCK_SECONDS,
                              check=False)

    def commands(self, block, folder, k):
        if block.language == "sh":
            return [["bash", "-e", "-o", "pipefail", "-c", block.text]]
        if block.language == "python":
            script = folder / f"block-{k}.py"
            self.write(script, block.text)
            return [["python3", script.name]]
        names = [w for w in block.words if w.endswith(".c")]
        source = folder / (names[0] if names else f"block-{k}.c")
        self.write(source, block.text)
        program = f"./block-{k}"
        libraries = [str(self.build / "src"), str(self.build / "mt")]
        return [["cc", "-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror", f"-I{self.source / 'include'}",
                 f"-I{self.source / 'mt' / 'include'}", *(f"-L{d}" for d in libraries),
                 "-Wl,-rpath," + ":".join(libraries), "-o", program, source.name, "-lkorval",
                 "-Wl,--no-as-needed", "-lkorval_mt"], [program]]

    def write(self, path, text):
        path.write_text(text, encoding="utf-8")
        if self.uid is not None:
            os.chown(path, self.uid, self.gid)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", type=pathlib.Path, required=True)
    parser.add_argument("--build", type=pathlib.Path, required=True)
    parser.add_argument("documents", nargs="*", help="relative to ROOT (default: README.md and docs/*.md)")
    args = parser.parse_args()
    source, build = args.source.resolve(), args.build.resolve()
    documents = args.documents or ["README.md"] + sorted(str(p.relative_to(source))
                                                          for p in (source / "docs").glob("*.md"))
    python = subprocess.run([str(source / "scripts" / "python-package")], check=True, stdout=subprocess.PIPE,
                            text=True).stdout.strip()
    runner = Runner(source, build, pathlib.Path(python).parent.parent)
    failed = ran = 0
    for name in documents:
        blocks = [b for b in blocks_of(source / name, name) if runnable(b)]
        if not blocks:
            continue
        folder = runner.scratch(pathlib.Path(name).stem)
        try:
            for k, block in enumerate(blocks, 1):
                ran += 1
                for command in runner.commands(block, folder, k):
                    done = runner.run(command, folder)
                    if done.returncode != 0:
                        failed += 1
                        print(f"FAILED {block.place} ({block.language}): exit status {done.returncode}\n"
                              f"--- the block\n{block.text}--- its output\n{done.stdout}---", flush=True)
                        break
                else:
                    print(f"ok     {block.place} ({block.language})", flush=True)
        finally:
            shutil.rmtree(folder)
    print(f"run_examples: {ran} blocks run, {failed} failed")
    if ran == 0:
        print("run_examples: no runnable block found")
        return 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
