#!/usr/bin/env python3
"""Packs PNG pictures of an icon into one Windows .ico file.

An .ico is a header, one 16-byte entry per picture and the pictures; since
Windows Vista an entry may hold a whole PNG file, which is what this writes
(Microsoft's "Icons" article in the Win32 documentation describes the
layout). A size of 256 is written as 0 in the entry's one-byte fields.

    make_ico.py OUT.ico PICTURE-16.png PICTURE-32.png ...
"""
import struct
import sys


def png_size(data):
    """Width and height from the PNG's IHDR chunk."""
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise ValueError("not a PNG file")
    return struct.unpack(">II", data[16:24])


def ico(pictures):
    header = struct.pack("<HHH", 0, 1, len(pictures))
    entries, offset = b"", 6 + 16 * len(pictures)
    for data in pictures:
        width, height = png_size(data)
        if width > 256 or height > 256:
            raise ValueError("an icon picture is at most 256 pixels")
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return header + entries + b"".join(pictures)


def main(out, *names):
    pictures = []
    for name in names:
        with open(name, "rb") as f:
            pictures.append(f.read())
    with open(out, "wb") as f:
        f.write(ico(pictures))


if __name__ == "__main__":
    main(*sys.argv[1:])
