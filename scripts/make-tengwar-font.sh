#!/usr/bin/env bash
# Builds a Tengwar font in Veldrask's own encoding from any Tengwar font laid out like the
# ConScript Unicode Registry's Tengwar block (U+E000 to U+E07F):
#
#   scripts/make-tengwar-font.sh SOURCE OUT [FAMILY]
#
# SOURCE is the Tengwar font (TrueType or OpenType), OUT the TrueType font to write, FAMILY its
# family name (default "Tengwar Veldrask"). The codes come from the program's own table of
# signs: the build passes it in VELDRASK_FONT_TABLE; without it the table tool is compiled here.
# Signs the program passes through unchanged (such as "«" and "§") take their glyphs from the
# source, or else from $VELDRASK_FONT_LATIN (default: Unifont). OUT's licence notice is written
# beside it, with the Debian copyright file of the source when a package installed it.
set -euo pipefail
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
    echo "usage: $0 SOURCE OUT [FAMILY]" >&2
    exit 2
fi
source_font=$1 out=$2 family=${3:-Tengwar Veldrask}
here=$(cd "$(dirname "$0")/.." && pwd)
latin=${VELDRASK_FONT_LATIN:-/usr/share/fonts/opentype/unifont/unifont.otf}
[ -f "$source_font" ] || { echo "$0: no font file $source_font" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
table=${VELDRASK_FONT_TABLE:-}
if [ -z "$table" ]; then
    table=$work/table.txt
    g++ -std=c++20 -O1 -I"$here" -o "$work/table-tool" "$here/resources/font/FontTable.cpp" \
        "$here/engine/Unicode.cpp" "$here/engine/Cp1252.cpp"
    "$work/table-tool" "$table"
fi

mkdir -p "$(dirname "$out")"
latin_argument=()
[ -f "$latin" ] && latin_argument=("$latin")
fontforge -quiet -lang=py -script "$here/resources/font/make-tengwar-font.py" "$table" \
    "$source_font" "$out" "$family" "${latin_argument[@]}" 2> >(grep -v -E \
    '^(PythonUI_Init|copyUIMethodsToBaseTable|Program root)' >&2)

# The full licence text of a packaged source font is its Debian copyright file.
licence=${out%.*}-LICENSE.txt
package=$(dpkg-query -S "$(readlink -f "$source_font")" 2>/dev/null | head -n 1 | cut -d: -f1) || true
if [ -n "$package" ] && [ -f "/usr/share/doc/$package/copyright" ]; then
    printf '\nThe copyright file of the Debian package %s:\n\n' "$package" >>"$licence"
    cat "/usr/share/doc/$package/copyright" >>"$licence"
fi
