#!/usr/bin/env python3
"""check_follows_pieces.py <build dir> <renderings stamp> <music folder>: the build knows that the
music renderings are made from the pieces, so that a piece edited in the data folder is rendered
again by the next build. Finds the renderings' step in the build's ninja file and the depfile
that ninja reads for it, and fails unless every piece of the folder is named there."""
import pathlib
import re
import sys


def depfile_of(build, stamp):
    """The depfile of the build statement whose first output is the stamp."""
    target = str(stamp.relative_to(build))
    statement = None
    for line in (build / "build.ninja").read_text().splitlines():
        if line.startswith("build "):
            outputs = re.split(r"(?<!\$)[ :|]", line[len("build "):], maxsplit=1)[0]
            statement = outputs.replace("$ ", " ")
        elif statement == target and line.strip().startswith("depfile = "):
            return pathlib.Path(line.strip()[len("depfile = "):])
    return None


def named_in(depfile, build):
    text = depfile.read_text().replace("\\\n", " ")
    rule = text.split(":", 1)[1] if ":" in text else ""
    paths = re.split(r"(?<!\\) +", rule.strip())
    return {(build / path.replace("\\ ", " ")).resolve() for path in paths if path}


def main():
    build, stamp, music = (pathlib.Path(arg).resolve() for arg in sys.argv[1:4])
    pieces = sorted(music.glob("*.MID"))
    if not pieces:
        sys.exit(f"no pieces in {music}")
    depfile = depfile_of(build, stamp)
    if depfile is None:
        sys.exit("the build's renderings step reads no depfile: it does not follow the pieces")
    if not depfile.exists():
        sys.exit(f"{depfile} is missing: the renderings step has not named its pieces")
    inputs = named_in(depfile, build)
    missing = [piece.name for piece in pieces if piece not in inputs]
    if missing:
        sys.exit("the renderings do not follow " + ", ".join(missing))
    print(f"the renderings follow all {len(pieces)} pieces")


if __name__ == "__main__":
    main()
