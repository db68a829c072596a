#!/usr/bin/env python3
"""Writes a terrain model over a region twice: as one ESRI ASCII grid and as
a folder of COLUMNS x ROWS small tiles of the same posts (a gentle slope, in
WGS84 degrees: the grids carry no coordinate system).

    terrain_tiles.py SOUTH WEST NORTH EAST COLUMNS ROWS POSTS ONE.asc FOLDER
"""
import os
import sys


def grid(path, west, south, cell, columns, rows, height):
    with open(path, "w") as f:
        f.write(f"ncols {columns}\nnrows {rows}\nxllcorner {west!r}\nyllcorner {south!r}\ncellsize {cell!r}\n")
        for r in range(rows):
            lat = south + (rows - r - 0.5) * cell
            f.write(" ".join(str(height(lat, west + (c + 0.5) * cell)) for c in range(columns)) + "\n")


def main(argv):
    south, west, north, east = map(float, argv[1:5])
    columns, rows, posts = int(argv[5]), int(argv[6]), int(argv[7])
    one, folder = argv[8], argv[9]
    width = max((east - west) / columns, (north - south) / rows)
    cell = width / posts
    height = lambda lat, lon: int(200 + 10 * (lat - south) + 10 * (lon - west))
    grid(one, west, south, cell, columns * posts, rows * posts, height)
    os.makedirs(folder, exist_ok=True)
    for i in range(rows):
        for j in range(columns):
            grid(os.path.join(folder, f"t{i:03d}_{j:03d}.asc"), west + j * width, south + i * width, cell, posts, posts,
                 height)


if __name__ == "__main__":
    main(sys.argv)
