#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own.

The layers, lowest first, as src/CMakeLists.txt builds them (one library
each): a file may include its own layer's headers and those of the layers
below it.  The window and the converter stand side by side: neither includes
the other.  Run as `check_layers.py SRC_DIR`, or `check_layers.py --self-test
SRC_DIR`, which plants an upward include in a copy and expects it caught.
"""
import os
import re
import shutil
import sys
import tempfile

# (layer name, folders of src/ it holds, rank); equal ranks may not include each other.
LAYERS = [
    ("text", ["text"], 0),
    ("io", ["io"], 1),
    ("window model", ["state", "gpx", "analysis"], 2),
    ("flight", ["flight", "flight/read", "flight/landing", "flight/sounding"], 3),
    ("flight outputs", ["flight/write", "flight/page"], 4),
    ("terrain", ["terrain"], 5),
    ("live", ["live"], 6),
    ("window", ["main_window"], 7),
    ("converter", ["cli"], 7),
]
# Within the window's model: state, then gpx, then analysis.
SUB_ORDER = {"state": 0, "gpx": 1, "analysis": 2}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(folder):
    for name, folders, rank in LAYERS:
        if folder in folders:
            return name, rank
    return None, None


def folder_of(path):
    """The layer folder of a path relative to src/: flight/write/x.h -> flight/write."""
    parts = path.split("/")
    if len(parts) >= 3 and parts[0] == "flight" and parts[1] in ("read", "landing", "sounding", "write", "page"):
        return parts[0] + "/" + parts[1]
    return parts[0] if len(parts) >= 2 else None


def violations(src):
    found = []
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            own = folder_of(rel)
            own_layer, own_rank = layer_of(own) if own else (None, None)
            if own_layer is None:
                continue  # src/main.cpp and the like: the programs themselves
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for included in INCLUDE.findall(text):
                target = folder_of(included)
                if target is None or not os.path.exists(os.path.join(src, included)):
                    continue  # a file beside it, or a header outside src/
                layer, rank = layer_of(target)
                if layer is None:
                    continue
                upward = rank > own_rank or (rank == own_rank and layer != own_layer)
                if not upward and layer == own_layer == "window model":
                    upward = SUB_ORDER[target] > SUB_ORDER[own]
                if not upward and layer == own_layer == "flight" and own == "flight" and target != "flight":
                    upward = False  # flight/ itself and its sub-folders are one layer
                if upward:
                    found.append(f"{rel}: includes {included} ({layer} is above {own_layer})")
    return found


def main(argv):
    if len(argv) >= 2 and argv[1] == "--self-test":
        src = argv[2]
        with tempfile.TemporaryDirectory() as copy:
            tree = os.path.join(copy, "src")
            shutil.copytree(src, tree, ignore=shutil.ignore_patterns("*.txt"))
            if violations(tree):
                print("self-test: the tree has upward includes already; run the check itself")
                return 1
            with open(os.path.join(tree, "text", "number_text.cpp"), "a", encoding="utf-8") as f:
                f.write('\n#include "flight/flight.h"\n')
            caught = violations(tree)
            if len(caught) != 1 or "text/number_text.cpp" not in caught[0]:
                print("self-test: the planted include text -> flight was not caught:", caught)
                return 1
        print("self-test: the planted upward include was caught")
        return 0
    found = violations(argv[1])
    for line in found:
        print(line)
    print(f"{len(found)} upward include(s)" if found else "no upward include")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
