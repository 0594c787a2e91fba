#!/usr/bin/env bash
# End to end: starts the real program in a real X window under Xvfb, types a text, checks in a
# screenshot that the Tengwar pane shows glyphs, closes the window through its File menu and
# checks that the settings file written on closing holds the placement. With E2E_DESKTOP_ENTRY
# naming a desktop entry, it also checks that the window's class is the entry's StartupWMClass;
# with E2E_FONT_FILE naming a font file, that the program has that file open. Before closing it
# opens every dialog with its access keys and checks that it has the focus and an empty title;
# with E2E_WINDOW_MANAGER=openbox all of it runs under that window manager, which must then
# give the dialogs no title bar (the advanced one aside) and no maximise action.
# Usage: window-e2e.sh VELDRASK_BINARY FIXTURE_FONT_DIR [ARTIFACT_DIR]
set -euo pipefail
[ -n "${E2E_TRACE:-}" ] && set -x
program=$1
fonts=$2
work=$(mktemp -d)
artifacts=${3:-$work}
mkdir -p "$artifacts"
xvfb_pid=
wm_pid=
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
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

wm=${E2E_WINDOW_MANAGER:-}
if [ -n "$wm" ]; then
    [ "$wm" = openbox ] || fail "unknown window manager $wm"
    openbox --sm-disable >"$work/wm.log" 2>&1 &
    wm_pid=$!
    # Running once it has claimed the screen: the root window names its check window.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start"
fi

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
# xwininfo, as xdotool counts a window manager's frame twice in the position.
absolute() { xwininfo -id "$window" | sed -n "s/^ *$1: *//p"; }
left=$(absolute 'Absolute upper-left X') top=$(absolute 'Absolute upper-left Y')
width=$(absolute Width) height=$(absolute Height)
# Under a window manager the window's outer size takes in its frame: left, right, top, bottom.
frame_left=0 frame_right=0 frame_top=0 frame_bottom=0
if [ -n "$wm" ]; then
    for _ in $(seq 50); do
        extents=$(xprop -id "$window" -notype _NET_FRAME_EXTENTS | sed -n 's/^_NET_FRAME_EXTENTS = //p')
        [ -n "$extents" ] && break
        sleep 0.1
    done
    IFS=', ' read -r frame_left frame_right frame_top frame_bottom <<<"$extents"
    [ "${frame_top:-0}" -gt 0 ] || fail "the main window has no title bar under $wm: $extents"
fi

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

# A property's value as xprop shows it; "" for an empty text, nothing for a missing property.
property() { xprop -id "$1" -notype "$2" | sed -n "s/^$2 = //p"; }
empty_text() {
    xprop -id "$1" -notype "$2" | grep -q "^$2 = " || return 1
    local value
    value=$(property "$1" "$2")
    [ -z "$value" ] || [ "$value" = '""' ]
}

# The visible window of the program other than those in $known, once there is exactly one.
known=$window
dialog_window() {
    local found
    for _ in $(seq 50); do
        found=$(xdotool search --onlyvisible --class Veldrask 2>/dev/null |
            grep -vxF -f <(tr ' ' '\n' <<<"$known") || true)
        [ "$(wc -w <<<"$found")" -eq 1 ] && echo "$found" && return
        sleep 0.1
    done
    return 1
}

# check_dialog NAME TITLE_BAR KEYS...: the keys open the dialog; it has the focus and an empty
# title, and under a window manager a title bar only when TITLE_BAR is yes and no maximise
# action. Esc closes it again.
check_dialog() {
    local name=$1 title_bar=$2
    shift 2
    xdotool key --delay 150 "$@"
    local dialog
    dialog=$(dialog_window) || fail "$name did not open with $*"
    for _ in $(seq 30); do
        [ "$(xdotool getwindowfocus)" = "$dialog" ] && break
        sleep 0.1
    done
    [ "$(xdotool getwindowfocus)" = "$dialog" ] || fail "$name opened without the focus"
    empty_text "$dialog" WM_NAME || fail "$name: WM_NAME is $(property "$dialog" WM_NAME)"
    empty_text "$dialog" _NET_WM_NAME ||
        fail "$name: _NET_WM_NAME is $(property "$dialog" _NET_WM_NAME)"
    if [ -n "$wm" ]; then
        local actions top
        actions=$(property "$dialog" _NET_WM_ALLOWED_ACTIONS)
        [[ $actions == *ACTION_CLOSE* ]] || fail "$name: no allowed actions from $wm: $actions"
        [[ $actions != *MAXIMIZE* ]] || fail "$name can be maximised: $actions"
        top=$(property "$dialog" _NET_FRAME_EXTENTS | cut -d, -f3 | tr -d ' ')
        if [ "$title_bar" = yes ]; then
            [ "${top:-0}" -gt 0 ] || fail "$name has no title bar"
        else
            [ "${top:-0}" -eq 0 ] || fail "$name has a title bar $top pixels high"
        fi
    fi
    import -window root "$artifacts/$name.png"
    xdotool key Escape
    local closed=
    for _ in $(seq 50); do
        xdotool search --onlyvisible --class Veldrask 2>/dev/null | grep -qx "$dialog" || closed=yes
        [ -n "$closed" ] && break
        sleep 0.1
    done
    [ -n "$closed" ] || fail "$name did not close on Esc"
    focus_back "$name"
}
# The focus goes back to the window below; without a window manager nobody gives it.
focus_back() {
    local below=${known##* }
    if [ -z "$wm" ]; then
        xdotool windowfocus --sync "$below"
        return
    fi
    for _ in $(seq 30); do
        [ "$(xdotool getwindowfocus)" = "$below" ] && return
        sleep 0.1
    done
    fail "the focus did not come back after $1 closed"
}
check_dialog transcription no alt+o t
# The advanced dialog is reached from the transcription dialog's last button.
xdotool key --delay 150 alt+o t
transcription=$(dialog_window) || fail "the transcription dialog did not open again"
known="$window $transcription"
check_dialog advanced yes shift+Tab space
known=$window
xdotool key Escape
focus_back transcription
check_dialog fonts no alt+o e
check_dialog about no alt+h a
check_dialog load no alt+f l
check_dialog save no alt+f v
check_dialog print no alt+f p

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
# Placement in twips, 15 twips a pixel on the 96-dpi screen of Xvfb: the outer size, frame and
# all.
outer_left=$((left - frame_left)) outer_top=$((top - frame_top))
outer_width=$((width + frame_left + frame_right)) outer_height=$((height + frame_top + frame_bottom))
[ "$(value X)" = $((outer_left * 15)) ] || fail "X is not $((outer_left * 15)): $ini"
[ "$(value Y)" = $((outer_top * 15)) ] || fail "Y is not $((outer_top * 15)): $ini"
[ "$(value Width)" = $((outer_width * 15)) ] || fail "Width is not $((outer_width * 15)): $ini"
[ "$(value Height)" = $((outer_height * 15)) ] || fail "Height is not $((outer_height * 15)): $ini"
echo "PASS${wm:+ under $wm}: glyphs shown (dark share $before -> $after), every dialog focused" \
    "with an empty title, placement written on closing"
