#!/usr/bin/env python3
"""Fails when a folder of the program includes a header of a folder above it.

The folders, lowest first: a folder may include its own headers and those of the folders below.
"""
import pathlib
import re
import sys

LAYERS = ["platform", "settings", "audio", "toolkit", "framework", "games", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/', re.MULTILINE)


def violations(root):
    for level, folder in enumerate(LAYERS):
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in (".h", ".cpp"):
                continue
            for included in INCLUDE.findall(source.read_text(errors="replace")):
                if included in LAYERS and LAYERS.index(included) > level:
                    yield f"{source.relative_to(root)} includes {included}/"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    found = list(violations(root))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
