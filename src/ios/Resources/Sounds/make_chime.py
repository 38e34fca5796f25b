#!/usr/bin/env python3
"""Writes the app package's audio-description chime, "Velk_tovix_Chime.mp4" (run at build time).

A stand-in of our own: an MPEG-4 audio file of 3 seconds (one sound track, a short rising tone
as 16-bit PCM samples, 8 kHz mono), enough for the media stand-in, which plays a file item for
its length. Usage: make_chime.py OUTPUT_FOLDER
"""
import math
import os
import struct
import sys

RATE = 8000
SECONDS = 3
TIMESCALE = 1000


def box(kind, payload):
    return struct.pack(">I4s", 8 + len(payload), kind) + payload


def full_box(kind, version, flags, payload):
    return box(kind, struct.pack(">I", (version << 24) | flags) + payload)


def samples():
    out = bytearray()
    for i in range(RATE * SECONDS):
        t = i / RATE
        # Two soft notes, then silence: a chime, not a beep.
        if t < 0.4:
            value = math.sin(2 * math.pi * 660 * t) * (1 - t / 0.4)
        elif t < 1.0:
            value = math.sin(2 * math.pi * 880 * t) * (1 - (t - 0.4) / 0.6)
        else:
            value = 0.0
        out += struct.pack(">h", int(value * 8000))
    return bytes(out)


def chime():
    data = samples()
    duration = SECONDS * TIMESCALE
    matrix = struct.pack(">9I", 0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x40000000)
    mvhd = full_box(b"mvhd", 0, 0, struct.pack(">IIII", 0, 0, TIMESCALE, duration) +
                    struct.pack(">IH", 0x10000, 0x100) + bytes(10) + matrix + bytes(24) + struct.pack(">I", 2))
    tkhd = full_box(b"tkhd", 0, 3, struct.pack(">IIII", 0, 0, 1, 0) + struct.pack(">I", duration) + bytes(8) +
                    struct.pack(">HHHH", 0, 0, 0x100, 0) + matrix + struct.pack(">II", 0, 0))
    mdhd = full_box(b"mdhd", 0, 0, struct.pack(">IIII", 0, 0, RATE, RATE * SECONDS) + struct.pack(">HH", 0x55C4, 0))
    hdlr = full_box(b"hdlr", 0, 0, struct.pack(">I4s", 0, b"soun") + bytes(12) + b"Chime\x00")
    smhd = full_box(b"smhd", 0, 0, bytes(4))
    dref = full_box(b"dref", 0, 0, struct.pack(">I", 1) + full_box(b"url ", 0, 1, b""))
    dinf = box(b"dinf", dref)
    entry = box(b"twos", bytes(6) + struct.pack(">H", 1) + bytes(8) + struct.pack(">HHHH", 1, 16, 0, 0) +
                struct.pack(">I", RATE << 16))
    stsd = full_box(b"stsd", 0, 0, struct.pack(">I", 1) + entry)
    stts = full_box(b"stts", 0, 0, struct.pack(">III", 1, RATE * SECONDS, 1))
    stsc = full_box(b"stsc", 0, 0, struct.pack(">IIII", 1, 1, RATE * SECONDS, 1))
    stsz = full_box(b"stsz", 0, 0, struct.pack(">II", 2, RATE * SECONDS))
    ftyp = box(b"ftyp", b"M4A " + struct.pack(">I", 0) + b"M4A isommp42")

    def moov(offset):
        stco = full_box(b"stco", 0, 0, struct.pack(">II", 1, offset))
        stbl = box(b"stbl", stsd + stts + stsc + stsz + stco)
        minf = box(b"minf", smhd + dinf + stbl)
        mdia = box(b"mdia", mdhd + hdlr + minf)
        trak = box(b"trak", tkhd + mdia)
        return box(b"moov", mvhd + trak)

    head = ftyp + moov(0)
    offset = len(head) + 8  # the samples start after the mdat header
    return ftyp + moov(offset) + box(b"mdat", data)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "Velk_tovix_Chime.mp4")
    with open(path + ".tmp", "wb") as f:
        f.write(chime())
    os.replace(path + ".tmp", path)


if __name__ == "__main__":
    main()
