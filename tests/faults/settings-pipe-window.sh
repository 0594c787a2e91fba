#!/usr/bin/env bash
# The real program with a named pipe as its settings file, in a real X window: it reports the
# unreadable settings file once and shows its main window, instead of waiting on the splash for
# ever; closing it leaves the pipe as it was. The report's text is read from the accessibility
# bus, as a screen reader reads it.
# Usage (on a D-Bus session bus of its own): dbus-run-session -- settings-pipe-window.sh VELDRASK
set -euo pipefail
program=$1
here=$(dirname "$0")
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/program.log" ] && tail -n 20 "$work/program.log" >&2
    exit 1
}
accessible() { /usr/bin/python3 "$here/accessible.py" Veldrask "$@"; }

exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 display_number <&"$display_fd" || fail "Xvfb did not start"
export DISPLAY=:$display_number
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)

mkdir "$work/settings"
export VELDRASK_INI=$work/settings/veldrask.ini
mkfifo "$VELDRASK_INI"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

# A loaded machine may take some seconds to start the program.
report=$(accessible wait alert 60) || fail "no report within 60 s: the program hangs"
expected="Cannot read \"$VELDRASK_INI\": Not a regular file L\u00e4sInifil"
grep -qxF "$(printf '%b' "$expected")" <<<"$report" || fail "the report reads: $report"
accessible press alert OK || fail "the report has no OK button"
accessible wait frame 30 >/dev/null || fail "no main window after the report"
[ "$(accessible count alert)" = 0 ] || fail "a second report"

# Close through File, Exit; closing writes the placement, which the pipe refuses, silently now:
# a second report would keep the program from ending.
window=$(xdotool search --onlyvisible --name '^Veldrask$' | head -n 1)
xdotool windowfocus --sync "$window"
xdotool key alt+f
sleep 0.3
xdotool key x
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not end through File, Exit"
wait "$program_pid" || fail "the program ended with status $?"
[ -p "$VELDRASK_INI" ] || fail "the named pipe was replaced"
[ "$(ls -A "$work/settings")" = veldrask.ini ] || fail "files left beside it: $(ls -A "$work/settings")"
echo "PASS: one report (${report//$'\n'/ | }), then the main window; the pipe is as it was"
