#!/usr/bin/env python3
"""Makes every data file of the game into one folder.

Each module tools/gen/make_*.py offers generate(out_dir) and writes its own files; the output
is a pure function of the code, so two runs give identical bytes.
"""
import argparse
import importlib
import pathlib
import sys


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--only", help="run just this module (name without make_)")
    args = parser.parse_args()
    here = pathlib.Path(__file__).resolve().parent
    sys.path.insert(0, str(here))
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    for path in sorted(here.glob("make_*.py")):
        name = path.stem
        if args.only and name != "make_" + args.only:
            continue
        importlib.import_module(name).generate(out)


if __name__ == "__main__":
    main()
