# Builds a TrueType font in the program's own encoding from a Tengwar font laid out like the
# ConScript Unicode Registry's Tengwar block (U+E000 to U+E07F).
#
# Usage: fontforge -quiet -lang=py -script make-tengwar-font.py TABLE SOURCE OUT FAMILY [LATIN]
#
# TABLE is written by veldrask_font_table from the program's own table of signs: for every
# font code, the character the program draws it as, where its glyph goes and the registry code
# points whose glyphs make it. Each glyph is copied from SOURCE; a mark (a vowel sign, a nasal
# or doubling sign, an s-curl) has no width and is moved to where its variant sits on the sign
# before it, measured on the source's own tengwar. Signs passed through unchanged take their
# glyph from SOURCE, or else from the font LATIN. Beside OUT the source's copyright and licence
# are written to OUT's name with "-LICENSE.txt" for ".ttf".
import os
import sys

import fontforge
import psMat

TINCO, PARMA, CALMA, QUESSE = 0xE000, 0xE001, 0xE002, 0xE003
ANDO, UMBAR, HARMA, HWESTA = 0xE004, 0xE005, 0xE00A, 0xE00B
NUMEN, MALTA, ORE, VALA = 0xE010, 0xE011, 0xE014, 0xE015
LAMBE, SHORT_CARRIER = 0xE022, 0xE02E

# The tengwar whose shape each placement is measured on.
WIDE = (ANDO, UMBAR, NUMEN, MALTA)
NARROW = (TINCO, PARMA, ORE, VALA)
LEFT_BOW = (QUESSE, HARMA, HWESTA)


def read_table(path):
    rows = []
    with open(path, encoding="ascii") as table:
        for line in table:
            fields = line.split()
            code, character, placement = int(fields[0], 16), int(fields[1], 16), fields[2]
            rows.append((code, character, placement, [int(f, 16) for f in fields[3:]]))
    return rows


def glyphs_by_character(font):
    found = {}
    for glyph in font.glyphs():
        if glyph.unicode >= 0:
            found.setdefault(glyph.unicode, glyph)
        for alternative in glyph.altuni or ():
            found.setdefault(alternative[0], glyph)
    return found


class Metrics:
    def __init__(self, font):
        self.em, self.ascent, self.descent = font.em, font.ascent, font.descent


def open_font(path):
    """The font with its glyphs as plain outlines, and its metrics (which flattening a CID-keyed
    font resets without scaling the glyphs)."""
    font = fontforge.open(path)
    metrics = Metrics(font)
    if font.cidfontname:
        font.cidFlatten()
    for glyph in font.glyphs():
        glyph.unlinkRef()
    return font, metrics


class Source:
    def __init__(self, font, metrics):
        self.font, self.metrics = font, metrics
        self.glyphs = glyphs_by_character(font)
        self.gap = metrics.em / 32
        # The bottom and top of a short tengwa's body: the line the marks keep clear of.
        _, self.base, _, self.top = self.box(ORE)

    def glyph(self, character):
        if character not in self.glyphs:
            sys.exit("the source font has no glyph for U+%04X" % character)
        return self.glyphs[character]

    def box(self, character):
        return self.glyph(character).boundingBox()

    def centre(self, characters, bow_left=False):
        """The mean ink centre of the tengwar, measured from the pen after each of them."""
        total = 0
        for character in characters:
            xmin, _, xmax, _ = self.box(character)
            middle = (xmin + xmax) / 2 - (xmax - xmin) * (0.15 if bow_left else 0)
            total += middle - self.glyph(character).width
        return total / len(characters)

    def right_edge(self, characters):
        return sum(self.box(c)[2] - self.glyph(c).width for c in characters) / len(characters)


def mark_offset(source, placement, mark):
    """Where the mark glyph moves so that it sits as its placement says."""
    xmin, ymin, xmax, ymax = mark.boundingBox()
    middle = (xmin + xmax) / 2
    over = {
        "over-wide": WIDE,
        "over-left-bow": LEFT_BOW,
        "over-narrow": NARROW,
        "over-carrier": (SHORT_CARRIER,),
    }
    under = {"under-wide": WIDE, "under-narrow": NARROW}
    if placement in over:
        x = source.centre(over[placement], bow_left=placement == "over-left-bow") - middle
        return x, max(0, source.top + source.gap - ymin)
    if placement in under:
        return source.centre(under[placement]) - middle, min(0, source.base - source.gap - ymax)
    if placement == "curl-after":
        return source.right_edge((TINCO, PARMA, ANDO, UMBAR)) - xmax, 0
    if placement == "curl-stem":
        return source.right_edge((CALMA, QUESSE)) - xmax, 0
    if placement == "curl-lambe":
        return source.centre((LAMBE,)) - middle, 0
    sys.exit("unknown placement " + placement)


def add_glyph(out, character, layer, width):
    glyph = out.createChar(character, "uni%04X" % character)
    glyph.foreground = layer
    glyph.width = int(round(width))
    return glyph


def moved(glyph, dx, dy):
    layer = glyph.foreground
    layer.transform(psMat.translate(dx, dy))
    return layer


def build(table, source_path, out_path, family, latin_path):
    source = Source(*open_font(source_path))
    latin, latin_scale = {}, 1
    if latin_path:
        latin_font, latin_metrics = open_font(latin_path)
        latin = glyphs_by_character(latin_font)
        latin_scale = source.metrics.em / latin_metrics.em
    out = fontforge.font()
    out.encoding = "UnicodeFull"
    out.em = source.metrics.em
    out.ascent, out.descent = source.metrics.ascent, source.metrics.descent
    out.layers["Fore"].is_quadratic = source.font.layers["Fore"].is_quadratic
    out.familyname = out.fullname = family
    out.fontname = family.replace(" ", "")
    out.copyright = source.font.copyright
    out.os2_fstype = 0  # installable: the font is embedded in printed documents
    for language, name, value in source.font.sfnt_names:
        if name in ("License", "License URL"):
            out.appendSFNTName(language, name, value)

    space = source.glyphs.get(0x20)
    add_glyph(out, 0x20, fontforge.layer(), space.width if space else source.glyph(TINCO).width)
    used = set()
    for code, character, placement, text in table:
        if placement == "pass-through":
            glyph, scale = source.glyphs.get(character), 1
            if glyph is None:
                glyph, scale = latin.get(character), latin_scale
            if glyph is None:
                sys.exit("no glyph for U+%04X (code %02X), which the program writes as it is"
                         % (character, code))
            layer = glyph.foreground
            layer.transform(psMat.scale(scale))
            add_glyph(out, character, layer, glyph.width * scale)
            continue
        used.update(text)
        if placement != "spacing":
            mark = source.glyph(text[0])
            add_glyph(out, character, moved(mark, *mark_offset(source, placement, mark)), 0)
            continue
        # A sign of its own width, possibly a tengwa with a mark on it.
        layer, pen = fontforge.layer(), 0
        for part in text:
            glyph = source.glyph(part)
            layer += moved(glyph, pen, 0)
            pen += glyph.width
        add_glyph(out, character, layer, pen)
    # The registry's own code points stay usable, so text copied as Unicode shows too.
    for character in sorted(used):
        glyph = source.glyph(character)
        add_glyph(out, character, glyph.foreground, glyph.width)

    out.generate(out_path)
    write_licence(source.font, os.path.splitext(out_path)[0] + "-LICENSE.txt", family)


def write_licence(font, path, family):
    names = {name: value for _, name, value in font.sfnt_names}
    lines = [
        "The font %s is built from the Tengwar glyphs of %s."
        % (family, names.get("Fullname", font.fullname)),
        "Its glyphs keep the copyright and the licence of that font:",
        "",
        font.copyright or names.get("Copyright", ""),
        names.get("License", ""),
        names.get("License URL", ""),
    ]
    with open(path, "w", encoding="utf-8") as licence:
        licence.write("\n".join(line for line in lines if line is not None) + "\n")


if __name__ == "__main__":
    if len(sys.argv) not in (5, 6):
        sys.exit("usage: make-tengwar-font.py TABLE SOURCE OUT FAMILY [LATIN]")
    build(read_table(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4],
          sys.argv[5] if len(sys.argv) == 6 else None)
