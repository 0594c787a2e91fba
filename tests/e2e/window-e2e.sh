#!/usr/bin/env bash
# End to end: starts the real program in a real X window under Xvfb, types a text, checks in a
# screenshot that the Tengwar pane shows glyphs, closes the window through its File menu and
# checks that the settings file written on closing holds the placement. With E2E_DESKTOP_ENTRY
# naming a desktop entry, it also checks that the window's class is the entry's StartupWMClass;
# with E2E_FONT_FILE naming a font file, that the program has that file open.
# Usage: window-e2e.sh VELDRASK_BINARY FIXTURE_FONT_DIR [ARTIFACT_DIR]
set -euo pipefail
[ -n "${E2E_TRACE:-}" ] && set -x
program=$1
fonts=$2
work=$(mktemp -d)
artifacts=${3:-$work}
mkdir -p "$artifacts"
xvfb_pid=
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    if [ -s "$work/program.log" ]; then
        echo "--- the program's output:" >&2
        tail -n 40 "$work/program.log" >&2
    fi
    exit 1
}

# A display of our own: Xvfb picks a free number and writes it to the descriptor.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 display_number <&"$display_fd" || fail "Xvfb did not start"
export DISPLAY=:$display_number

# The fixture font stands in for a Tengwar font; the system's fonts stay available.
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>$fonts</dir>
  <cachedir>$work/fontcache</cachedir>
</fontconfig>
CONF
export FONTCONFIG_FILE=$work/fonts.conf
export VELDRASK_INI=$work/veldrask.ini
export QT_QPA_PLATFORM=xcb
printf '[Generering]\nAutomatisk=1\n' >"$VELDRASK_INI"

"$program" >"$work/program.log" 2>&1 &
program_pid=$!

# The main window: the only visible window titled Veldrask that is larger than the splash.
# A loaded machine (tests run side by side) may take some seconds to show it.
window=
for _ in $(seq 300); do
    for candidate in $(xdotool search --onlyvisible --name '^Veldrask$' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$candidate")"
        if [ "$WIDTH" -gt 400 ] && [ "$HEIGHT" -gt 300 ]; then
            window=$candidate
        fi
    done
    [ -n "$window" ] && break
    if ! kill -0 "$program_pid" 2>/dev/null; then
        wait "$program_pid" && status=0 || status=$?
        fail "the program ended with status $status before its window appeared"
    fi
    sleep 0.1
done
[ -n "$window" ] || fail "the main window did not appear"
if [ -n "${E2E_DESKTOP_ENTRY:-}" ]; then
    class=$(sed -n 's/^StartupWMClass=//p' "$E2E_DESKTOP_ENTRY")
    wm_class=$(xprop -id "$window" WM_CLASS)
    [[ $wm_class == *", \"$class\"" ]] || fail "$wm_class, not the entry's class $class"
fi
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y width=$WIDTH height=$HEIGHT

# The lower half of the window: the Tengwar pane, its caption and the size box. Only the pane
# changes while typing, so the growth of its dark share is the glyphs drawn.
pane_dark_share() {
    import -window root "$1"
    convert "$1" -crop "$((width - 40))x$((height / 2 - 30))+$((left + 8))+$((top + height / 2 - 10))" \
        -colorspace gray -threshold 50% -format '%[fx:1-mean]' info:
}
sleep 0.5
before=$(pane_dark_share "$artifacts/before.png")

xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" 60 60 click 1
xdotool type --delay 20 'elen sila lumenn omentielvo'
sleep 1
after=$(pane_dark_share "$artifacts/typed.png")
# The fixture fonts draw solid bars; a real font's strokes darken less (E2E_MIN_GLYPH_SHARE).
awk -v b="$before" -v a="$after" -v m="${E2E_MIN_GLYPH_SHARE:-0.005}" 'BEGIN { exit !(a - b > m) }' ||
    fail "no glyphs in the Tengwar pane (dark share before $before, after $after)"
if [ -n "${E2E_FONT_FILE:-}" ]; then
    font_file=$(realpath "$E2E_FONT_FILE")
    grep -qF " $font_file" "/proc/$program_pid/maps" || fail "the program has not opened $font_file"
fi

# Close through File, Exit, typed as a user does: the open menu holds the keyboard.
xdotool key alt+f
sleep 0.3
xdotool key x
for _ in $(seq 50); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the window did not close through File, Exit"
wait "$program_pid" || fail "the program ended with status $?"
program_pid=

ini=$(tr -d '\r' <"$VELDRASK_INI")
value() { sed -n "s/^$1=//p" <<<"$ini" | head -1; }
[ "$(value Status)" = 0 ] || fail "Status not written: $ini"
[ "$(value TengwarFontSz)" = 12 ] || fail "TengwarFontSz not written: $ini"
# Placement in twips: 15 twips a pixel on the 96-dpi screen of Xvfb; no window manager, so
# the window's outer size is its own.
[ "$(value X)" = $((left * 15)) ] || fail "X is not $((left * 15)): $ini"
[ "$(value Y)" = $((top * 15)) ] || fail "Y is not $((top * 15)): $ini"
[ "$(value Width)" = $((width * 15)) ] || fail "Width is not $((width * 15)): $ini"
[ "$(value Height)" = $((height * 15)) ] || fail "Height is not $((height * 15)): $ini"
echo "PASS: glyphs shown (dark share $before -> $after), placement written on closing"
