#!/usr/bin/python3
"""Builds the program's four symbol fonts from DejaVu Sans outlines.

    scripts/make-symbol-fonts.py OUTPUT_FOLDER [DEJAVU_FOLDER]

Specials.ttf     the glyph for reserved positions (U+E010, a hatched box), the glyph for
                 noncharacters (U+E018, a solid box) and the hex digits of code labels
                 (U+E230..U+E239 and U+E241..U+E246: '0'-'9' and 'A'-'F' shifted by 0xE200).
SpecialsUC4.ttf  the quoted code points U+0000..U+00FF at U+F000..U+F0FF.
SpecialsUC5.ttf  the quoted code points U+0100..U+01FF at U+F100..U+F1FF.
SpecialsUC6.ttf  the quoted code points U+0200..U+02FF at U+F200..U+F2FF.

Quoted controls, spaces and the soft hyphen are their short names in a dashed box, as code
charts show them; every other quoted code point is its own DejaVu Sans shape.

Each font is a symbol font (one Windows symbol cmap subtable, the symbol code page bit): GDI
then draws a byte b of a SYMBOL_CHARSET selection with the glyph at U+F000 + b, which is how
SpecialsUC4 serves a project's symbol-charset font lines, and looks the Unicode calls up in the
same subtable, which is how all four serve their fixed code points. One page of 256 codes a file
because a byte reaches no further.

DejaVu Sans is under the Bitstream Vera and Arev licences: a modified font must not be named with
"Bitstream", "Vera", "Arev" or "Tavmjong Bah", and must carry their notices. The notices are
copied from the source font into every generated font's name table; the same text lies beside
this script in make-symbol-fonts-LICENSE.txt.
"""
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.reverseContourPen import ReverseContourPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable

UNITS = 2048
QUOTE_OFFSET = 0xF000
HEX_DIGIT_BASE = 0xE200
RESERVED_GLYPH = 0xE010
NOT_A_CHAR_GLYPH = 0xE018

# The square that boxes and dashed boxes fill: about the height of a capital with its descender.
BOX_LEFT, BOX_BOTTOM, BOX_SIZE = 120, -180, 1600
BOX_ADVANCE = BOX_LEFT * 2 + BOX_SIZE

# The short names of the code points that have no visible shape of their own.
ABBREVIATIONS = {
    0x00: "NUL", 0x01: "SOH", 0x02: "STX", 0x03: "ETX", 0x04: "EOT", 0x05: "ENQ", 0x06: "ACK",
    0x07: "BEL", 0x08: "BS", 0x09: "HT", 0x0A: "LF", 0x0B: "VT", 0x0C: "FF", 0x0D: "CR",
    0x0E: "SO", 0x0F: "SI", 0x10: "DLE", 0x11: "DC1", 0x12: "DC2", 0x13: "DC3", 0x14: "DC4",
    0x15: "NAK", 0x16: "SYN", 0x17: "ETB", 0x18: "CAN", 0x19: "EM", 0x1A: "SUB", 0x1B: "ESC",
    0x1C: "FS", 0x1D: "GS", 0x1E: "RS", 0x1F: "US", 0x20: "SP", 0x7F: "DEL",
    0x80: "PAD", 0x81: "HOP", 0x82: "BPH", 0x83: "NBH", 0x84: "IND", 0x85: "NEL", 0x86: "SSA",
    0x87: "ESA", 0x88: "HTS", 0x89: "HTJ", 0x8A: "VTS", 0x8B: "PLD", 0x8C: "PLU", 0x8D: "RI",
    0x8E: "SS2", 0x8F: "SS3", 0x90: "DCS", 0x91: "PU1", 0x92: "PU2", 0x93: "STS", 0x94: "CCH",
    0x95: "MW", 0x96: "SPA", 0x97: "EPA", 0x98: "SOS", 0x99: "SGC", 0x9A: "SCI", 0x9B: "CSI",
    0x9C: "ST", 0x9D: "OSC", 0x9E: "PM", 0x9F: "APC", 0xA0: "NBSP", 0xAD: "SHY",
}

# Spacing modifier letters that DejaVu Sans lacks, made from its glyphs of related shapes:
# code -> (source code, mirrored, shift down to the low or middle position).
LOW = -1655  # an arrowhead's top moved to the low ring's top
DERIVED = {
    0x02EA: (0x02E9, True, 0),  # yin departing: the extra-low tone bar facing right
    0x02EB: (0x02E7, True, 0),  # yang departing: the mid tone bar facing right
    0x02EF: (0x02C5, False, LOW + 74),
    0x02F0: (0x02C4, False, LOW + 74),
    0x02F1: (0x02C2, False, LOW),
    0x02F2: (0x02C3, False, LOW),
    0x02F4: (0x02CB, False, -891),  # middle grave
    0x02F5: (0x02DD, True, -890),  # middle double grave: the double acute mirrored
    0x02F6: (0x02DD, False, -890),
    0x02F9: (0x231C, False, 0),  # begin and end of high and low tone: the corner brackets
    0x02FA: (0x231D, False, 0),
    0x02FB: (0x231E, False, 0),
    0x02FC: (0x231F, False, 0),
}


class Source:
    """One DejaVu font: its outlines, advances and cmap."""

    def __init__(self, path):
        self.font = TTFont(path)
        self.glyphs = self.font.getGlyphSet()
        self.cmap = self.font.getBestCmap()

    def advance(self, code):
        return self.font["hmtx"][self.cmap[code]][0]

    def draw(self, code, pen, transform=(1, 0, 0, 1, 0, 0)):
        """Draws the glyph of code, components resolved, through the affine transform."""
        recording = DecomposingRecordingPen(self.glyphs)
        self.glyphs[self.cmap[code]].draw(recording)
        recording.replay(TransformPen(pen, transform))

    def bounds(self, code):
        pen = BoundsPen(self.glyphs)
        self.glyphs[self.cmap[code]].draw(pen)
        return pen.bounds


def rectangle(pen, left, bottom, right, top):
    """A filled rectangle, clockwise as TrueType wants outer contours."""
    pen.moveTo((left, bottom))
    pen.lineTo((left, top))
    pen.lineTo((right, top))
    pen.lineTo((right, bottom))
    pen.closePath()


def polygon(pen, points):
    pen.moveTo(points[0])
    for point in points[1:]:
        pen.lineTo(point)
    pen.closePath()


def clip(points, inside, intersect):
    """One step of Sutherland-Hodgman clipping of a convex polygon."""
    out = []
    for i, current in enumerate(points):
        previous = points[i - 1]
        if inside(current):
            if not inside(previous):
                out.append(intersect(previous, current))
            out.append(current)
        elif inside(previous):
            out.append(intersect(previous, current))
    return out


def clip_to_box(points, left, bottom, right, top):
    def at_x(x):
        return lambda p, q: (x, p[1] + (q[1] - p[1]) * (x - p[0]) / (q[0] - p[0]))

    def at_y(y):
        return lambda p, q: (p[0] + (q[0] - p[0]) * (y - p[1]) / (q[1] - p[1]), y)

    points = clip(points, lambda p: p[0] >= left, at_x(left))
    points = clip(points, lambda p: p[0] <= right, at_x(right))
    points = clip(points, lambda p: p[1] >= bottom, at_y(bottom))
    points = clip(points, lambda p: p[1] <= top, at_y(top))
    return [(round(x), round(y)) for x, y in points]


def solid_box():
    pen = TTGlyphPen(None)
    rectangle(pen, BOX_LEFT, BOX_BOTTOM, BOX_LEFT + BOX_SIZE, BOX_BOTTOM + BOX_SIZE)
    return pen.glyph(), BOX_ADVANCE


def hatched_box():
    """A frame filled with diagonal stripes, so that it reads as shaded even when small."""
    pen = TTGlyphPen(None)
    left, bottom = BOX_LEFT, BOX_BOTTOM
    right, top = left + BOX_SIZE, bottom + BOX_SIZE
    frame, stripe, period = 110, 110, 300
    rectangle(pen, left, bottom, right, top)
    # The inside of the frame as a hole: counter-clockwise.
    polygon(pen, [(left + frame, bottom + frame), (right - frame, bottom + frame),
                  (right - frame, top - frame), (left + frame, top - frame)])
    # The stripes reach a little into the frame so that no hairline gap shows where they meet.
    inner = (left + frame - 20, bottom + frame - 20, right - frame + 20, top - frame + 20)
    for start in range(-BOX_SIZE, BOX_SIZE, period):
        x = left + start
        band = [(x, bottom), (x + BOX_SIZE, top), (x + BOX_SIZE + stripe, top), (x + stripe, bottom)]
        band = clip_to_box(band, *inner)
        if len(band) >= 3:
            polygon(pen, band)
    return pen.glyph(), BOX_ADVANCE


def dashes(pen, start, end, fixed, thickness, horizontal):
    """Dashes along one side, one at each end so that the corners are closed."""
    dash = 170
    length = end - start
    count = max(2, round((length + 110) / (dash + 110)))
    gap = (length - count * dash) / (count - 1)
    for i in range(count):
        a = round(start + i * (dash + gap))
        if horizontal:
            rectangle(pen, a, fixed, a + dash, fixed + thickness)
        else:
            rectangle(pen, fixed, a, fixed + thickness, a + dash)


def abbreviation(letters, text):
    """The short name in small condensed capitals inside a dashed box; four letters in two rows."""
    pen = TTGlyphPen(None)
    left, bottom = BOX_LEFT, BOX_BOTTOM
    right, top = left + BOX_SIZE, bottom + BOX_SIZE
    line = 55
    dashes(pen, left, right, bottom, line, True)
    dashes(pen, left, right, top - line, line, True)
    dashes(pen, bottom, top, left, line, False)
    dashes(pen, bottom, top, right - line, line, False)
    rows = [text] if len(text) <= 3 else [text[:2], text[2:]]
    cap_height = 1493
    height = 600 if len(rows) == 1 else 470
    gap = 170
    scale = height / cap_height
    room = BOX_SIZE - 2 * 150
    middle = bottom + BOX_SIZE / 2
    block = len(rows) * height + (len(rows) - 1) * gap
    for index, row in enumerate(rows):
        width = sum(letters.advance(ord(c)) for c in row)
        x_scale = min(scale * 0.86, room / width)
        x = left + (BOX_SIZE - width * x_scale) / 2
        baseline = middle + block / 2 - height - index * (height + gap)
        for c in row:
            letters.draw(ord(c), pen, (x_scale, 0, 0, scale, x, baseline))
            x += letters.advance(ord(c)) * x_scale
    return pen.glyph(), BOX_ADVANCE


def copied(shapes, code, transform=(1, 0, 0, 1, 0, 0), advance=None):
    pen = TTGlyphPen(None)
    shapes.draw(code, pen, transform)
    return pen.glyph(), shapes.advance(code) if advance is None else advance


def derived(shapes, code):
    source, mirrored, shift = DERIVED[code]
    advance = shapes.advance(source)
    pen = TTGlyphPen(None)
    if mirrored:
        # A mirror turns every contour round; turning them back keeps outer contours clockwise.
        shapes.draw(source, ReverseContourPen(pen), (-1, 0, 0, 1, advance, shift))
    else:
        shapes.draw(source, pen, (1, 0, 0, 1, 0, shift))
    return pen.glyph(), advance


def constructed(shapes, code):
    """The few modifier letters drawn from plain strokes or from a scaled arrow."""
    pen = TTGlyphPen(None)
    if code == 0x02F8:  # raised colon: a smaller colon at the height of the capitals
        return copied(shapes, 0x3A, (0.6, 0, 0, 0.6, 138, 858), 690)
    if code == 0x02FF:  # low left arrow
        return copied(shapes, 0x2190, (0.55, 0, 0, 0.55, 0, -537), round(1716 * 0.55))
    stroke = 150
    rectangle(pen, 160, -420, 860, -420 + stroke)
    rectangle(pen, 160, -420, 160 + stroke, 60)
    if code == 0x02FD:  # shelf; the open shelf has no right upright
        rectangle(pen, 860 - stroke, -420, 860, 60)
    return pen.glyph(), 1020


def hex_digit(shapes, digit):
    """Tabular digits: every glyph takes the width of a figure, wider letters are narrowed."""
    advance = shapes.advance(ord("0"))
    left, _, right, _ = shapes.bounds(ord(digit))
    room = advance - 2 * 110
    x_scale = min(1.0, room / (right - left))
    dx = (advance - (right - left) * x_scale) / 2 - left * x_scale
    return copied(shapes, ord(digit), (x_scale, 0, 0, 1, dx, 0), advance)


def quoted(shapes, letters, code):
    if code in ABBREVIATIONS:
        return abbreviation(letters, ABBREVIATIONS[code])
    if code in shapes.cmap:
        return copied(shapes, code)
    if code in DERIVED:
        return derived(shapes, code)
    return constructed(shapes, code)


def notdef():
    pen = TTGlyphPen(None)
    rectangle(pen, 100, 0, 1100, 1400)
    polygon(pen, [(200, 100), (1000, 100), (1000, 1300), (200, 1300)])
    return pen.glyph(), 1200


def licence_text(source):
    return source.font["name"].getDebugName(13)


def build(family, glyphs, source, path):
    """glyphs: code -> (glyph, advance). Writes one symbol font."""
    order = [".notdef"] + ["uni%04X" % code for code in sorted(glyphs)]
    outlines = {".notdef": notdef()}
    outlines.update({"uni%04X" % code: glyphs[code] for code in glyphs})
    builder = FontBuilder(UNITS, isTTF=True)
    builder.font.recalcTimestamp = False
    builder.setupGlyphOrder(order)
    builder.setupCharacterMap({})
    symbol = CmapSubtable.newSubtable(4)
    symbol.platformID, symbol.platEncID, symbol.language = 3, 0, 0
    symbol.cmap = {code: "uni%04X" % code for code in glyphs}
    builder.font["cmap"].tables = [symbol]
    builder.setupGlyf({name: outlines[name][0] for name in order})
    glyf = builder.font["glyf"]
    metrics = {}
    for name in order:
        glyph = glyf[name]
        glyph.recalcBounds(glyf)
        metrics[name] = (outlines[name][1], getattr(glyph, "xMin", 0))
    builder.setupHorizontalMetrics(metrics)
    dejavu = source.font
    builder.setupHorizontalHeader(ascent=dejavu["hhea"].ascent, descent=dejavu["hhea"].descent)
    # The DejaVu source's dates, so that the same source gives the same bytes.
    builder.setupHead(unitsPerEm=UNITS, fontRevision=1.0, created=dejavu["head"].created,
                      modified=dejavu["head"].modified)
    codes = sorted(glyphs)
    os2 = dejavu["OS/2"]
    builder.setupOS2(version=4, achVendID="TSSR", usWeightClass=400, fsType=0, fsSelection=0x40,
                     sTypoAscender=os2.sTypoAscender, sTypoDescender=os2.sTypoDescender,
                     sTypoLineGap=os2.sTypoLineGap, usWinAscent=os2.usWinAscent,
                     usWinDescent=os2.usWinDescent, sxHeight=1120, sCapHeight=1493,
                     usFirstCharIndex=codes[0], usLastCharIndex=codes[-1],
                     ulUnicodeRange1=0, ulUnicodeRange2=1 << 28, ulUnicodeRange3=0,
                     ulUnicodeRange4=0, ulCodePageRange1=1 << 31, ulCodePageRange2=0)
    builder.setupPost(underlinePosition=dejavu["post"].underlinePosition,
                      underlineThickness=dejavu["post"].underlineThickness)
    builder.setupMaxp()
    name = newTable("name")
    name.names = []
    notice = (dejavu["name"].getDebugName(0).strip() + "\nBitstream Vera is a trademark of Bitstream, Inc."
              "\nSymbol glyphs and changes for the Tessera program: public domain.")
    strings = {
        0: notice,
        1: family,
        2: "Regular",
        3: family + " 1.000",
        4: family,
        5: "Version 1.000",
        6: family,
        8: "Tessera",
        10: "Derived from DejaVu Sans (%s); renamed as its licence requires."
        % dejavu["name"].getDebugName(5),
        13: licence_text(source),
        14: dejavu["name"].getDebugName(14),
    }
    for name_id, text in strings.items():
        # Symbol fonts name themselves under the symbol encoding; the Unicode copies serve the
        # readers that look only there.
        for encoding in (0, 1):
            name.setName(text, name_id, 3, encoding, 0x409)
    builder.font["name"] = name
    gasp = newTable("gasp")
    gasp.version = 1
    gasp.gaspRange = {0xFFFF: 0x000F}
    builder.font["gasp"] = gasp
    temporary = path + ".tmp"
    builder.save(temporary)
    os.replace(temporary, path)


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__.splitlines()[2].strip(), file=sys.stderr)
        return 2
    folder = sys.argv[1]
    dejavu = sys.argv[2] if len(sys.argv) == 3 else "/usr/share/fonts/truetype/dejavu"
    shapes = Source(os.path.join(dejavu, "DejaVuSans.ttf"))
    letters = Source(os.path.join(dejavu, "DejaVuSans-Bold.ttf"))
    os.makedirs(folder, exist_ok=True)

    specials = {RESERVED_GLYPH: hatched_box(), NOT_A_CHAR_GLYPH: solid_box()}
    for digit in "0123456789ABCDEF":
        specials[HEX_DIGIT_BASE + ord(digit)] = hex_digit(shapes, digit)
    build("Specials", specials, shapes, os.path.join(folder, "Specials.ttf"))
    for page, family in enumerate(("SpecialsUC4", "SpecialsUC5", "SpecialsUC6")):
        codes = range(page * 0x100, page * 0x100 + 0x100)
        glyphs = {QUOTE_OFFSET + code: quoted(shapes, letters, code) for code in codes}
        build(family, glyphs, shapes, os.path.join(folder, family + ".ttf"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
