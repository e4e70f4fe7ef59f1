#!/usr/bin/env python3
"""Draws the program's icon, a small dial of the year, as SVG and as PNGs.

1 January is at the top and the year runs clockwise, as on the window's dial:
yellow equinoxes and solstices with rays and white cross-quarter holidays on
the ring, green for the start of the year, full (aqua) and new (black) moons
on the inner disc. The SVG is the icon; the PNGs, drawn by ImageMagick from
the same shapes, serve where no SVG reader is at hand (Qt without its SVG
module draws the window's icon from them).

    data/icons/make_icons.py ID    (writes ID.svg and ID-SIZE.png here)
"""
import math
import os
import subprocess
import sys

SIZES = (16, 32, 48, 64, 128, 256)


def point(radius, degrees):
    """A point of the 64 x 64 picture, degrees clockwise from the top."""
    a = math.radians(degrees)
    return 32 + radius * math.sin(a), 32 - radius * math.cos(a)


def shapes():
    """(kind, geometry, fill, stroke, stroke width) in painting order."""
    out = [("circle", (32, 32, 31), "#10204a", None, 0),
           ("circle", (32, 32, 25), "none", "#c9a227", 2),
           ("circle", (32, 32, 17), "#f4f6fb", None, 0)]
    for d in (-10, 79, 172, 262):  # Yule, Ostara, Litha, Mabon
        x, y = point(25, d)
        for k in range(8):
            a = math.radians(k * 45)
            out.append(("line", (x + 3.2 * math.cos(a), y + 3.2 * math.sin(a),
                                 x + 5.4 * math.cos(a), y + 5.4 * math.sin(a)), None, "#ffd700", 1))
        out.append(("circle", (x, y, 3), "#ffd700", "#8a6d00", 0.6))
    for d in (33, 125, 217, 308):  # Imbolk, Beltain, Lammas, Samhain
        x, y = point(25, d)
        out.append(("circle", (x, y, 2.6), "#ffffff", "#10204a", 0.6))
    x, y = point(25, 0)
    out.append(("circle", (x, y, 2.4), "#00c000", "#004d00", 0.6))
    for i in range(12):
        d = 20 + i * 29.5
        x, y = point(11.5, d)
        out.append(("circle", (x, y, 1.8), "#00d8e0", "#006a70", 0.5))
        x, y = point(11.5, d + 14.7)
        out.append(("circle", (x, y, 1.8), "#000000", None, 0))
    return out


def svg():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!-- Лунокрай: the dial of a year (drawn by make_icons.py). -->',
             '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">']
    for kind, g, fill, stroke, width in shapes():
        paint = ' fill="%s"' % fill if fill else ''
        if stroke:
            paint += ' stroke="%s" stroke-width="%g"' % (stroke, width)
        if kind == "circle":
            lines.append('  <circle cx="%.2f" cy="%.2f" r="%g"%s/>' % (g[0], g[1], g[2], paint))
        else:
            lines.append('  <line x1="%.2f" y1="%.2f" x2="%.2f" y2="%.2f"%s/>' % (g + (paint,)))
    lines.append('</svg>')
    return "\n".join(lines) + "\n"


def mvg(size):
    """The same shapes as ImageMagick drawing commands, scaled to size."""
    cmds = ["scale %g,%g" % (size / 64, size / 64)]
    for kind, g, fill, stroke, width in shapes():
        cmds.append("fill %s stroke %s stroke-width %g" % (fill or "none", stroke or "none", width))
        if kind == "circle":
            cmds.append("circle %.3f,%.3f %.3f,%.3f" % (g[0], g[1], g[0] + g[2], g[1]))
        else:
            cmds.append("line %.3f,%.3f %.3f,%.3f" % g)
    return " ".join(cmds)


def main():
    app_id = sys.argv[1]
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, app_id + ".svg"), "w", encoding="utf-8") as f:
        f.write(svg())
    for size in SIZES:
        subprocess.run(["convert-im6", "-size", "%dx%d" % (size, size), "xc:none", "-draw", mvg(size),
                        "-strip", "PNG32:" + os.path.join(here, "%s-%d.png" % (app_id, size))],
                       check=True)


if __name__ == "__main__":
    main()
