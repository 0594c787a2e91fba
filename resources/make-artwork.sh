#!/usr/bin/env bash
# Draws the splash bitmap (400 x 300, 256 colours) with ImageMagick, and the program's icon as
# an SVG that rsvg-convert (librsvg2-bin) renders at the sizes of the icon theme; the 32-pixel
# one is also the window icon. The results are committed; run this again only to change the
# artwork.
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

# The icon: the splash's first tengwa, stem, bow and tail, on its ground in a framed tile.
cat >icons/veldrask.svg <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <defs>
    <linearGradient id="ground" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#1d2b53"/>
      <stop offset="1" stop-color="#2f6f73"/>
    </linearGradient>
  </defs>
  <rect x="8" y="8" width="240" height="240" rx="40" fill="url(#ground)"
        stroke="#e8d9a8" stroke-width="8"/>
  <g fill="none" stroke="#f3e6b8" stroke-width="24" stroke-linecap="round"
     stroke-linejoin="round">
    <path d="M 88,40 L 88,216"/>
    <path d="M 88,76 C 200,44 212,156 88,156"/>
    <path d="M 156,176 C 204,172 216,214 172,222"/>
  </g>
</svg>
SVG
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" icons/veldrask.svg -o "icons/veldrask-$size.png"
done
