#!/usr/bin/env python3
"""Fails when a source includes a header from a layer above its own."""
import pathlib
import re
import sys

SOURCES = pathlib.Path(__file__).resolve().parents[2] / "src"

# Lowest first. Folders of one rank may include one another.
RANKS = [
    ["engine"],
    ["proto", "net/protobuf"],
    ["foundation", "gamedata"],
    ["ui/toolkit"],
    ["net", "match", "ball", "actors", "actionstates", "ai"],
    ["ui"],
    ["devscenes"],
    ["app"],
]
# The server stands beside the game: it sees the first three ranks, and only the app sees it.
HIGHEST_FOR_SERVER = 2


def rank(path):
    """The rank of the most specific folder that holds `path`."""
    holders = [(len(folder), number) for number, folders in enumerate(RANKS) for folder in folders
               if path.startswith(folder + "/")]
    return max(holders)[1] if holders else None


def allowed(source, header):
    if header.startswith("server/"):
        return source.startswith(("server/", "app/"))
    limit = HIGHEST_FOR_SERVER if source.startswith("server/") else rank(source)
    return None not in (limit, rank(header)) and rank(header) <= limit


def main():
    faults = []
    for file in sorted([*SOURCES.rglob("*.h"), *SOURCES.rglob("*.cpp")]):
        source = file.relative_to(SOURCES).as_posix()
        for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
            include = re.match(r'#include "(.+)"', line)
            if include and not allowed(source, include[1]):
                faults.append(f"src/{source}:{number}: must not include {include[1]}")
    print("\n".join(faults) or "The layers are in order.")
    return 1 if faults else 0


sys.exit(main())
