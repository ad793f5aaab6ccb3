#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes a small CFF-flavoured OpenType font for the font harness's starting corpus.

Usage: make_cff_font.py OUTFILE

The fixture fonts are all TrueType; this one sends the fuzzer down FreeType's CFF path
(charstrings, the CFF hinter) with the same kind of simple rectangles. The two leading
bytes of a corpus file choose the size and style: 10 points, regular, native hinting.
"""

import io
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen


def rect_glyph(x0, y0, x1, y1, advance):
    pen = T2CharStringPen(advance, None)
    if x1 > x0:
        pen.moveTo((x0, y0))
        pen.lineTo((x0, y1))
        pen.lineTo((x1, y1))
        pen.lineTo((x1, y0))
        pen.closePath()
    return pen.getCharString()


def main(out):
    names = [".notdef", "space", "A", "B", "Agrave"]
    fb = FontBuilder(1000, isTTF=False)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap({0x20: "space", 0x41: "A", 0x42: "B", 0xC0: "Agrave"})
    charstrings = {
        ".notdef": rect_glyph(50, 0, 450, 700, 500),
        "space": rect_glyph(0, 0, 0, 0, 300),
        "A": rect_glyph(100, 0, 400, 700, 500),
        "B": rect_glyph(-50, -200, 550, 850, 500),
        "Agrave": rect_glyph(100, 0, 400, 780, 500),
    }
    fb.setupCFF("FixtureCFF", {"FullName": "Fixture CFF"}, charstrings, {})
    metrics = {name: (500, 0) for name in names}
    metrics["space"] = (300, 0)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": "Fixture CFF", "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    fb.setupPost()
    fb.updateHead(created=3061152000, modified=3061152000)
    data = io.BytesIO()
    fb.save(data)
    with open(out, "wb") as f:
        f.write(b"\x0a\x00" + data.getvalue())


if __name__ == "__main__":
    main(sys.argv[1])
