#!/usr/bin/env python3
"""Runs the generator twice into fresh folders and fails when any file differs: the data
folder must be a pure function of the generator's code."""
import filecmp
import os
import pathlib
import subprocess
import sys
import tempfile


def files_of(root):
    return sorted(p.relative_to(root) for p in root.rglob("*") if p.is_file())


def main():
    here = pathlib.Path(__file__).resolve().parent
    base = os.environ.get("VS_TEST_TMP") or None
    if base:
        os.makedirs(base, exist_ok=True)
    with tempfile.TemporaryDirectory(dir=base) as first, tempfile.TemporaryDirectory(
            dir=base) as second:
        for out in (first, second):
            subprocess.run([sys.executable, str(here / "generate.py"), "--out", out], check=True,
                           timeout=240)
        a, b = pathlib.Path(first), pathlib.Path(second)
        names = files_of(a)
        if not names or names != files_of(b):
            print("the two runs made different sets of files")
            return 1
        changed = [str(n) for n in names if not filecmp.cmp(a / n, b / n, shallow=False)]
        if changed:
            print("files that differ between two runs:", ", ".join(changed))
            return 1
        print("%d files, identical in both runs" % len(names))
    return 0


if __name__ == "__main__":
    sys.exit(main())
