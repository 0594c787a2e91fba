#!/usr/bin/env bash
# Draws the splash bitmap (400 x 300, 256 colours) and the window icon with ImageMagick.
# The results are committed; run this again only to change the artwork.
set -euo pipefail
cd "$(dirname "$0")"

# Stems and bows in the manner of tengwar, drawn as strokes.
glyphs() {
    local x=$1 y=$2 s=$3
    echo "path 'M $x,$((y - s)) L $x,$((y + 2 * s))'"
    echo "path 'M $x,$y C $((x + s)),$((y - s / 2)) $((x + 2 * s)),$((y + s / 2)) $x,$((y + s))'"
    echo "path 'M $((x + 3 * s)),$y L $((x + 3 * s)),$((y + s))'"
    echo "path 'M $((x + 3 * s)),$y C $((x + 4 * s)),$((y - s / 2)) $((x + 5 * s)),$((y + s / 2)) $((x + 3 * s)),$((y + s))'"
    echo "path 'M $((x + 6 * s)),$((y - s)) L $((x + 6 * s)),$((y + s))'"
    echo "path 'M $((x + 6 * s)),$y C $((x + 7 * s)),$((y - s / 2)) $((x + 8 * s)),$((y + s / 2)) $((x + 6 * s)),$((y + s))'"
    echo "path 'M $((x + 7 * s)),$((y + s)) C $((x + 8 * s)),$((y + s / 2)) $((x + 9 * s)),$((y + 3 * s / 2)) $((x + 7 * s)),$((y + 2 * s))'"
}

convert -size 400x300 gradient:'#1d2b53'-'#2f6f73' \
    -fill none -stroke '#e8d9a8' -strokewidth 3 -draw "rectangle 8,8 391,291" \
    -strokewidth 1 -draw "rectangle 14,14 385,285" \
    -stroke '#f3e6b8' -strokewidth 5 -draw "$(glyphs 60 70 14)" -draw "$(glyphs 210 70 14)" \
    -stroke none -fill '#f7f0d6' -font DejaVu-Serif -pointsize 54 \
    -gravity center -annotate +0+20 'Veldrask' \
    -pointsize 15 -fill '#e8d9a8' -annotate +0+72 'Latin text in Tengwar' \
    -pointsize 11 -annotate +0+118 'Loading ...' \
    -colors 256 -type Palette BMP3:splash/splash.bmp

convert -size 32x32 xc:'#1d2b53' \
    -fill none -stroke '#f3e6b8' -strokewidth 3 \
    -draw "path 'M 10,4 L 10,28'" -draw "path 'M 10,9 C 24,5 26,19 10,19'" \
    -draw "path 'M 20,21 C 26,21 28,27 22,28'" \
    PNG8:icons/veldrask.png
