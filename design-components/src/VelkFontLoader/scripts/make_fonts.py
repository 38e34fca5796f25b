#!/usr/bin/python3
"""Makes the brand-face stand-ins: a DejaVu face of the nearest weight per brand face, renamed
to the brand PostScript name and cut down to Latin-1 plus the typographic apostrophe.

usage: make_fonts.py <dejavu folder> <output folder> [<stamp file>]
"""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# PostScript name, file name, DejaVu source face.
FACES = [
    ("VelkSansNova-Light", "VelkSansNova-Light.otf", "DejaVuSans-ExtraLight.ttf"),
    ("VelkSansNova-Regular", "VelkSansNova-Regular.otf", "DejaVuSans.ttf"),
    ("VelkSansNova-Italic", "VelkSansNova-Italic.otf", "DejaVuSans-Oblique.ttf"),
    ("VelkSansNova-Black", "VelkSansNova-Black.otf", "DejaVuSans-Bold.ttf"),
    ("VelkSansNova-Bold", "VelkSansNova-Bold.otf", "DejaVuSans-Bold.ttf"),
    ("VelkSansNova-Rounded", "VelkSansNova-Rounded.otf", "DejaVuSans.ttf"),
    ("VelkSansNova-RoundedBold", "VelkSansNova-RoundedBold.otf", "DejaVuSans-Bold.ttf"),
    ("VelkSansNova-CondensedBold", "VelkSansNova-CondensedBold.otf", "DejaVuSansCondensed-Bold.ttf"),
    ("VelkSansNova-CondensedLight", "VelkSansNova-CondensedLight.otf", "DejaVuSansCondensed.ttf"),
    ("VelkSerifRegular", "velkserif-regular.otf", "DejaVuSerif.ttf"),
    ("VelkSerifRegularItalic", "velkserif-regularitalic.otf", "DejaVuSerif-Italic.ttf"),
    ("VelkSerifBold", "velkserif-bold.otf", "DejaVuSerif-Bold.ttf"),
    ("VelkSans-BlackTabNumbers", "velksans-black-tabnumbers.otf", "DejaVuSans-Bold.ttf"),
    ("VelkSans-BoldTabNumbers", "velksans-bold-tabnumbers.otf", "DejaVuSans-Bold.ttf"),
    ("VelkSans-LightTabNumbers", "velksans-light-tabnumbers.otf", "DejaVuSans-ExtraLight.ttf"),
    ("VelkSans-RegularTabNumbers", "velksans-regular-tabnumbers.otf", "DejaVuSans.ttf"),
    ("VelkSans-RegItaTabNumbers", "velksans-regularitalic-tabnumbers.otf", "DejaVuSans-Oblique.ttf"),
]

# Black faces read as black to the registry (weight class 900).
BLACK = {"VelkSansNova-Black", "VelkSans-BlackTabNumbers"}
LIGHT = {"VelkSansNova-Light", "VelkSansNova-CondensedLight", "VelkSans-LightTabNumbers"}


def make(source, postscript, target):
    font = TTFont(source)
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.layout_features = []
    options.hinting = False
    options.drop_tables += ["FFTM"]
    sub = subset.Subsetter(options)
    sub.populate(unicodes=list(range(0x20, 0x7F)) + list(range(0xA0, 0x100)) + [0x2019])
    sub.subset(font)
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 3, 4, 6, 16, 17):
            names.removeNames(nameID=record.nameID)
    for name_id in (1, 3, 4, 6):
        names.setName(postscript, name_id, 3, 1, 0x409)
        names.setName(postscript, name_id, 1, 0, 0)
    if postscript in BLACK:
        font["OS/2"].usWeightClass = 900
    elif postscript in LIGHT:
        font["OS/2"].usWeightClass = 300
    font.save(target)


def main():
    source_dir, out_dir = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    for postscript, file_name, source in FACES:
        make(os.path.join(source_dir, source), postscript, os.path.join(out_dir, file_name))
    if len(sys.argv) > 3:
        with open(sys.argv[3], "w") as stamp:
            stamp.write("fonts\n")


if __name__ == "__main__":
    main()
