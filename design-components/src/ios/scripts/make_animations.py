#!/usr/bin/env python3
"""Writes the card module's bundle: one stand-in animation file of the player's JSON format per
name the animation tables of AnimationModels.cpp give."""
import json
import os
import re
import sys


def main():
    source, bundle, stamp = sys.argv[1:4]
    with open(source, encoding="utf-8") as f:
        names = re.findall(r'\{[CT]::\w+, "([^"]+)"\}', f.read())
    os.makedirs(bundle, exist_ok=True)
    for name in names:
        doc = {"format": "velk-animation", "version": 1, "name": name, "width": 40, "height": 40,
               "frameRate": 30, "frames": 30}
        with open(os.path.join(bundle, name + ".json"), "w", encoding="utf-8") as out:
            json.dump(doc, out, separators=(",", ":"))
    with open(stamp, "w") as out:
        out.write("%d animations\n" % len(names))


if __name__ == "__main__":
    main()
