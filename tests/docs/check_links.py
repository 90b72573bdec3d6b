"""Checks the documentation's links: every relative link of README.md,
CONTRIBUTING.md and docs/*.md names a file or folder of the tree (and,
with #anchor, a heading of that Markdown file), and the README links every
file of docs/.

    check_links.py ROOT
"""
import pathlib
import re
import sys

LINK = re.compile(r"\[[^\]]*\]\(([^)\s]+)\)")
FENCE = re.compile(r"^\s*```")


def prose(path):
    """The lines of a Markdown file outside its fenced blocks, numbered."""
    inside = False
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if FENCE.match(line):
            inside = not inside
        elif not inside:
            yield number, line


def anchors(path):
    """GitHub's anchors of a Markdown file's headings."""
    found = set()
    for _, line in prose(path):
        if line.startswith("#"):
            title = line.lstrip("#").strip().lower()
            found.add(re.sub(r"[^\w\- ]", "", title).replace(" ", "-"))
    return found


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    documents = [root / "README.md", root / "CONTRIBUTING.md"] + sorted((root / "docs").glob("*.md"))
    faults = []
    readme_targets = set()
    for document in documents:
        for number, line in prose(document):
            for target in LINK.findall(line):
                if re.match(r"^[a-z]+:", target):
                    continue  # a web address
                path, _, anchor = target.partition("#")
                resolved = (document.parent / path).resolve() if path else document
                where = f"{document.relative_to(root)}:{number}"
                if not resolved.exists():
                    faults.append(f"{where}: {target}: no such file")
                elif anchor and resolved.suffix == ".md" and anchor not in anchors(resolved):
                    faults.append(f"{where}: {target}: no heading with that anchor")
                if document.name == "README.md":
                    readme_targets.add(resolved)
    for doc in sorted((root / "docs").glob("*.md")):
        if doc.resolve() not in readme_targets:
            faults.append(f"README.md: no link to docs/{doc.name}")
    for fault in faults:
        print(fault)
    print(f"check_links: {len(documents)} documents, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
