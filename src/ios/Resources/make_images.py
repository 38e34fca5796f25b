#!/usr/bin/python3
"""Writes a stand-in PNG for every name of the app's image and icon assets that the package
does not carry already: the names are the raw values in VelkImageAsset.hpp and VelkIconAsset.hpp,
the pattern and colour come from the name (as for the design library's icons).

usage: make_images.py <design library's icon script folder> <committed images> <out folder> <asset header>...
"""
import os
import re
import sys

# Wider stand-ins for the logos and brand shapes; every other name is a 24 px square.
SIZES = {"header_logo": (96, 32), "tovixLogo": (96, 32), "brand-shape-bottom": (64, 32),
         "brand-shape-top": (64, 32)}


def names(header):
    text = open(header, encoding="utf-8").read()
    table = text[text.index("VELK_RAW_VALUES("):]
    table = table[:table.index(");")]
    return re.findall(r'"([^"]+)"\}', table)


def main():
    sys.path.insert(0, sys.argv[1])
    import make_icons  # noqa: E402  (the design library's PNG writer and name pattern)

    committed, out = sys.argv[2], sys.argv[3]
    os.makedirs(out, exist_ok=True)
    for header in sys.argv[4:]:
        for name in names(header):
            if os.path.exists(os.path.join(committed, name + ".png")):
                continue
            width, height = SIZES.get(name, (24, 24))
            path = os.path.join(out, name + ".png")
            with open(path + ".part", "wb") as f:
                f.write(make_icons.pattern(name, width, height))
            os.replace(path + ".part", path)


if __name__ == "__main__":
    main()
