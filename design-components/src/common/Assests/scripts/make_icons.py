#!/usr/bin/python3
"""Makes the icon catalogue from its row list: the catalogue header, the test-only list of
every constant, and the bundle's stand-in images (16, 24, 32 px and a 48 px "vector", RGBA,
a pattern drawn from the asset name) with one "RenderingModes.json" marking all as template.

usage: make_icons.py <rows file> <bundle folder> <header> <test list> <stamp>
"""
import hashlib
import json
import os
import re
import struct
import sys
import zlib

VARIANTS = [("_16", "16", 16), ("_24", "24", 24), ("_32", "32", 32), ("vector", "vector", 48)]


def read_rows(path):
    rows = []
    for line in open(path, encoding="utf-8"):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        parts = line.split()
        name = parts[0]
        folder = parts[1] if len(parts) > 1 else re.sub(r"(?<!^)(?=[A-Z])", "_", name).lower()
        rows.append((name, folder))
    return rows


def png(width, height, rgba_rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rgba_rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def pattern(name, size, height=None):
    # An 8 by 8 grid of cells lit by the name's digest, in a colour of the digest: the digest
    # differs for every name, and so do the lit cells and the colour taken together. Square
    # unless a height is given.
    height = height or size
    digest = hashlib.sha256(name.encode("utf-8")).digest()
    bits = int.from_bytes(digest[:8], "big")
    colour = bytes(digest[8:11]) + b"\xff"
    clear = b"\x00\x00\x00\x00"
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(size):
            cell = (y * 8 // height) * 8 + (x * 8 // size)
            row += colour if (bits >> cell) & 1 else clear
        rows.append(bytes(row))
    return png(size, height, rows)


def write_if_changed(path, text):
    if os.path.exists(path) and open(path, encoding="utf-8").read() == text:
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def header(rows):
    out = ["#pragma once",
           "// The icon catalogue: one nested type per icon, each with four constants naming its",
           "// 16, 24 and 32 point images and its vector image. Made by the build from the row list;",
           "// each constant is made on its first read under its own once-guard. Any thread.",
           '#include <string>', "",
           '#include "design-components/src/common/Assests/PlumeImageAssetType.hpp"', "",
           "namespace plume {", "",
           "struct PlumeImageAsset {",
           "    PlumeImageAsset() = delete;",
           "    // A value of a name known only at run time; the name is not checked.",
           "    static PlumeImageAssetType getImage(const std::string& name) { return PlumeImageAssetType(name); }",
           ""]
    for name, folder in rows:
        out.append("    struct %s {" % name)
        out.append("        %s() = delete;" % name)
        for member, variant, _ in VARIANTS:
            out.append("        static const PlumeImageAssetType& %s() {" % member)
            out.append('            static const PlumeImageAssetType value("%s/%s");' % (folder, variant))
            out.append("            return value;")
            out.append("        }")
        out.append("    };")
    out += ["};", "", "} // namespace plume", ""]
    return "\n".join(out)


def test_list(rows):
    out = ["#pragma once",
           "// Every catalogue constant with the row list's name for it (tests only).",
           "#include <array>", "",
           '#include "design-components/src/common/Assests/PlumeImageAsset.hpp"', "",
           "namespace plume::tests {", "",
           "struct CatalogueEntry {",
           "    const PlumeImageAssetType& (*constant)();",
           "    const char* name;",
           "    int pixels;",
           "};", "",
           "inline constexpr std::array<CatalogueEntry, %d> catalogueEntries{{" % (len(rows) * len(VARIANTS))]
    for name, folder in rows:
        for member, variant, pixels in VARIANTS:
            out.append('    {&PlumeImageAsset::%s::%s, "%s/%s", %d},' % (name, member, folder, variant, pixels))
    out += ["}};", "", "} // namespace plume::tests", ""]
    return "\n".join(out)


def main():
    rows_file, bundle, header_path, list_path, stamp = sys.argv[1:6]
    rows = read_rows(rows_file)
    modes = {}
    for _, folder in rows:
        os.makedirs(os.path.join(bundle, folder), exist_ok=True)
        for _, variant, pixels in VARIANTS:
            name = folder + "/" + variant
            with open(os.path.join(bundle, folder, variant + ".png"), "wb") as out:
                out.write(pattern(name, pixels))
            modes[name] = "template"
    # The content cards' action image, read by file name and made a template by the cards.
    with open(os.path.join(bundle, "Action.png"), "wb") as out:
        out.write(pattern("Action", 24))
    with open(os.path.join(bundle, "RenderingModes.json"), "w", encoding="utf-8") as out:
        json.dump(modes, out, separators=(",", ":"), sort_keys=True)
    write_if_changed(header_path, header(rows))
    write_if_changed(list_path, test_list(rows))
    with open(stamp, "w") as out:
        out.write("icons\n")


if __name__ == "__main__":
    main()
